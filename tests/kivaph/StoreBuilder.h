#pragma once
// Channels made the way Kiv makes them: settings saved by the store, data
// written and committed by the store's writer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"

namespace kivaph_test {

// Saves a channel called name with start URL url under id.
inline void SaveChannel(KivDb& db, ChannelId id, const std::u16string& name, const std::u16string& url) {
    ChannelInfo info;
    info.SetName(name);
    info.SetUrl(url);
    Win::ErrorHolder err;
    db.SaveChannel(id, info, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
}

// Writes the user's channel order to the registry as Kiv saves it.
inline void SaveOrder(const std::vector<ChannelId>& ids) {
    Win::SimpleKey key;
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
    ASSERT_TRUE(key.SetNumber(u"Order Count", static_cast<std::uint32_t>(ids.size())));
    std::string bytes;
    for (ChannelId id : ids)
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((id >> (8 * i)) & 0xFF);
    if (!ids.empty()) {
        ASSERT_TRUE(key.SetBytes(u"Order Data", bytes.data(), bytes.size()));
    }
}

// A synchronization of one channel: store what it fetched, then Commit.
class ChannelWriter {
public:
    ChannelWriter(KivDb& db, ChannelId id) : _client(db, id) {
        EXPECT_FALSE(_client.ConstructionError()) << Win::ToNarrow(_client.ConstructionError().Text());
    }
    ChannelWriter& Page(const std::string& url, const std::string& page) {
        Win::ErrorHolder err;
        _client.StorePage(url, "", page.data(), static_cast<std::uint32_t>(page.size()), err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return *this;
    }
    ChannelWriter& Object(const std::string& url, const std::string& type, const std::string& bytes) {
        Win::ErrorHolder err;
        _client.StoreObject(url, "", type, bytes.data(), static_cast<std::uint32_t>(bytes.size()), err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return *this;
    }
    ChannelWriter& Redirect(const std::string& url, const std::string& target) {
        Win::ErrorHolder err;
        _client.StoreRedirect(url, target, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return *this;
    }
    void Commit() {
        Win::ErrorHolder err;
        _client.Commit(err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    }

private:
    KivDbClient _client;
};

}  // namespace kivaph_test
