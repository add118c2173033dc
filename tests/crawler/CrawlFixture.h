#pragma once
// A fresh registry and data folder per test, channels made in the store,
// and crawls run the way a synchronization runs them: a writer, a crawler,
// the crawl, the commit.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Kiv/src/Crawler/ClassicCrawler.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "StoredChannel.h"
#include "TestSupport.h"
#include "WinLib2/Registry.h"

namespace test {

class CrawlTest : public ::testing::Test {
protected:
    CrawlTest() {
        UseRegistryIn(_folder);
        Win::ErrorHolder err;
        SetDataFolderPath(_folder.Wide("data"), err);
        EXPECT_FALSE(err);
        _db = std::make_unique<KivDb>();
        EXPECT_FALSE(_db->ConstructionError());
    }

    ChannelId NewChannel(const std::string& url, const std::u16string& name = u"channel") {
        ChannelInfo info;
        info.SetName(name);
        info.SetUrl(Win::ToWide(url));
        Win::ErrorHolder err;
        ChannelId id = _db->CreateChannel(info, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return id;
    }

    static CrawlSettings Settings(const std::string& url, std::uint32_t options = kCrawlImages) {
        CrawlSettings settings;
        settings.startUrl = url;
        settings.options = options;
        settings.maxLevel = 2;
        settings.maxOffSiteLevel = 1;
        return settings;
    }

    // Crawls the channel and commits; gives the crawl's error text ("" for none).
    std::string Crawl(ChannelId id, const CrawlSettings& settings, ProgressReceiver* progress = nullptr) {
        KivDbClient writer(*_db, id);
        EXPECT_FALSE(writer.ConstructionError()) << Win::ToNarrow(writer.ConstructionError().Text());
        ClassicCrawler crawler(settings, writer, _mode);
        EXPECT_FALSE(crawler.ConstructionError());
        Win::ErrorHolder err;
        crawler.Crawl(progress, err);
        Win::ErrorHolder commit;
        writer.Commit(commit);
        EXPECT_FALSE(commit) << Win::ToNarrow(commit.Text());
        return Win::ToNarrow(err.Text());
    }

    StoredChannel Stored(ChannelId id) { return ReadStoredChannel(*_db, id); }

    static void SetNumber(const char16_t* name, std::uint32_t value) {
        Win::SimpleKey key;
        ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
        key.SetNumber(name, value);
    }
    static void SetText(const char16_t* name, const std::u16string& value) {
        Win::SimpleKey key;
        ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
        key.SetText(name, value);
    }

    TempFolder _folder;
    std::unique_ptr<KivDb> _db;
    StoreMode _mode = StoreMode::eWriterThread;
};

// The store's name of a URL: without its scheme and "//".
inline std::string NameOf(const std::string& url) {
    return url.substr(url.find("//") + 2);
}

}  // namespace test
