#pragma once
// A fresh registry, data folder and export folder for each export test, with
// channels whose data files the real writer makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "TestSupport.h"
#include "WinLib2/Text.h"

namespace test {

// One committed synchronization run of a channel.
class StoreRun {
public:
    StoreRun(KivDb& db, ChannelId id) : _writer(db, id) {
        EXPECT_FALSE(_writer.ConstructionError()) << Win::ToNarrow(_writer.ConstructionError().Text());
    }
    ~StoreRun() {
        Win::ErrorHolder err;
        _writer.Commit(err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    }

    StoreRun& Page(const std::string& url, const std::string& page) {
        Win::ErrorHolder err;
        _writer.StorePage(url, "", page.data(), static_cast<std::uint32_t>(page.size()), err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return *this;
    }
    StoreRun& Object(const std::string& url, const std::string& type, const std::string& bytes) {
        Win::ErrorHolder err;
        _writer.StoreObject(url, "", type, bytes.data(), static_cast<std::uint32_t>(bytes.size()), err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return *this;
    }
    StoreRun& Redirect(const std::string& url, const std::string& target) {
        Win::ErrorHolder err;
        _writer.StoreRedirect(url, target, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return *this;
    }

private:
    KivDbClient _writer;
};

class ExportTest : public ::testing::Test {
protected:
    ExportTest() {
        UseRegistryIn(_temp);
        Win::ErrorHolder err;
        SetDataFolderPath(_temp.Wide("work/data"), err);
        EXPECT_FALSE(err);
        _db = std::make_unique<KivDb>();
        EXPECT_FALSE(_db->ConstructionError());
    }

    ChannelId NewChannel(const std::u16string& name, const std::u16string& url = u"http://a.example/") {
        ChannelInfo info;
        info.SetName(name);
        info.SetUrl(url);
        Win::ErrorHolder err;
        ChannelId id = _db->CreateChannel(info, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return id;
    }

    // The export's chosen folder and the data folder share a folder of
    // their own, so that a test sees anything written beside them.
    std::filesystem::path WorkPath() const { return _temp.Path() / "work"; }
    std::u16string Out() const { return _temp.Wide("work/out"); }
    std::filesystem::path OutPath() const { return WorkPath() / "out"; }
    std::filesystem::path DataPath() const { return WorkPath() / "data"; }

    // The names of the files in folder, sorted.
    static std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder _temp;
    std::unique_ptr<KivDb> _db;
};

}  // namespace test
