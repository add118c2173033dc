// The browser cache in a real temporary folder: what counts, what goes,
// what stays, and where the folder is found.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Kiv/src/App/BrowserCache.h"
#include "Platform/Files/BrowserCacheLocation.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"
#include "browser/BrowserEnvironment.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own fixture and environment, so what one test deletes or publishes is set up
// afresh for the next.
class BrowserCache : public ::testing::Test {
protected:
    // A cache folder with files directly in it, two sub-folders of files,
    // and a sub-folder that holds a folder of its own; beside it a folder
    // outside the cache that links point to.
    void SetUp() override {
        _cache = _environment.Folder().Path() / "cache-folder";
        _outside = _environment.Folder().Path() / "outside";
        fs::create_directories(_cache / "A");
        fs::create_directories(_cache / "B");
        fs::create_directories(_cache / "Nested" / "Inner");
        fs::create_directories(_outside);
        // The sizes all differ, so a wrong total tells which file was counted or left out.
        test::WriteWholeFile(_cache / "index.dat", std::string(1000, 'i'));
        test::WriteWholeFile(_cache / "A" / "one", std::string(100, 'a'));
        test::WriteWholeFile(_cache / "A" / "two", std::string(20, 'a'));
        test::WriteWholeFile(_cache / "B" / ".hidden", std::string(3, 'b'));
        test::WriteWholeFile(_cache / "Nested" / "page", std::string(5, 'n'));
        test::WriteWholeFile(_cache / "Nested" / "Inner" / "deep", std::string(7000, 'd'));
        test::WriteWholeFile(_outside / "precious", std::string(50000, 'p'));
        // Three links lead outside: one beside the sub-folders, one to a file in A and one to a
        // folder in B. Following any of them would add 50000 bytes to the size or endanger the
        // file there.
        fs::create_directory_symlink(_outside, _cache / "LinkToOutside");
        fs::create_symlink(_outside / "precious", _cache / "A" / "link");
        fs::create_directory_symlink(_outside, _cache / "B" / "folderLink");
    }

    std::u16string Cache() const { return Win::ToWide(_cache.string()); }

    // A failed assertion here leaves only this function, and the calling test goes on.
    static void Publish(const std::u16string& folder) {
        Win::SimpleKey key;
        // Any result but a failure will do, since one test publishes twice and finds the key
        // already there.
        ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Platform::kCacheContentKey),
                  Win::KeyCreation::eFailed);
        ASSERT_TRUE(key.SetText(Platform::kCachePathValue, folder));
    }

    // Declared first, so it exists before the paths built from its folder and is destroyed after
    // them.
    test::BrowserEnvironment _environment;
    fs::path _cache;
    fs::path _outside;
};

TEST_F(BrowserCache, SizeCountsTheFilesDirectlyInsideEachRealSubFolder) {
    // That is 128. The 1000 bytes of index.dat lie above the sub-folders, the 7000 of "deep" one
    // level too far down, and the links add nothing.
    EXPECT_EQ(BrowserCacheSize(Cache()), 100u + 20u + 3u + 5u);
}

TEST_F(BrowserCache, ClearingEmptiesTheSubFoldersAndTouchesNothingElse) {
    ClearBrowserCache(Cache());

    // A and B each hold a link besides their files, so they can only go if the links themselves
    // are removed.
    EXPECT_FALSE(fs::exists(_cache / "A"));
    EXPECT_FALSE(fs::exists(_cache / "B"));
    EXPECT_EQ(test::ReadWholeFile(_cache / "index.dat"), std::string(1000, 'i'));
    // A sub-folder that holds a folder loses its files but stays.
    EXPECT_FALSE(fs::exists(_cache / "Nested" / "page"));
    EXPECT_EQ(fs::file_size(_cache / "Nested" / "Inner" / "deep"), 7000u);
    // Links are never followed out of the cache.
    EXPECT_TRUE(fs::is_symlink(_cache / "LinkToOutside"));
    EXPECT_EQ(test::ReadWholeFile(_outside / "precious"), std::string(50000, 'p'));
    // Zero although index.dat and "deep" are still there, as neither counts towards the size.
    EXPECT_EQ(BrowserCacheSize(Cache()), 0u);
}

TEST_F(BrowserCache, WithoutAFolderThereIsNothingToMeasureOrClear) {
    // No path, a path that does not exist, and a path that names a file instead of a folder.
    const std::u16string folders[] = {u"", Win::ToWide((_environment.Folder().Path() / "missing").string()),
                                      Win::ToWide((_cache / "index.dat").string())};
    for (const std::u16string& folder : folders) {
        EXPECT_EQ(BrowserCacheSize(folder), 0u);
        ClearBrowserCache(folder);
    }
    // The file was itself passed as the folder to clear, and it must survive that.
    EXPECT_EQ(test::ReadWholeFile(_cache / "index.dat"), std::string(1000, 'i'));
    EXPECT_EQ(BrowserCacheSize(Cache()), 128u);
}

// Links inside the cache are passed over, but the path the caller gives may itself be a link.
TEST_F(BrowserCache, ALinkAsTheCacheFolderItselfIsFollowed) {
    fs::path link = _environment.Folder().Path() / "cache-link";
    fs::create_directory_symlink(_cache, link);
    EXPECT_EQ(BrowserCacheSize(Win::ToWide(link.string())), 128u);
}

TEST_F(BrowserCache, TheFolderIsThePublishedPathElseTheBrowsersOwnWhenItExists) {
    // Nothing is published yet and the browser's own folder does not exist, so there is no answer.
    // Each step below changes one of these two conditions and relies on the steps before it.
    EXPECT_EQ(BrowserCacheFolder(), u"");

    std::string browserCache = _environment.DataFolder() + "/Cache";
    fs::create_directories(browserCache);
    EXPECT_EQ(BrowserCacheFolder(), Win::ToWide(browserCache));

    // Both folders exist now, and the published one takes precedence.
    Publish(Cache());
    EXPECT_EQ(BrowserCacheFolder(), Cache());

    // An empty published path counts as none, so the browser's own folder is used again.
    Publish(u"");
    EXPECT_EQ(BrowserCacheFolder(), Win::ToWide(browserCache));

    // This removes a folder only while it is empty, so the test must not put files into it.
    fs::remove(browserCache);
    EXPECT_EQ(BrowserCacheFolder(), u"");
}

}  // namespace
