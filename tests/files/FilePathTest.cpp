/*
 * Exercises the calls that work on paths instead of an open file: existence tests, delete, move,
 * copy, the trailing separator and folder creation. The Paths fixture lays out two files and an
 * empty folder before each of its tests, which then compare both the error text and what is left
 * on disk. One error holder serves a whole test, so it is released after an expected failure when
 * the next call has to succeed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "WinLib2/File.h"
#include "WinLib2/Folder.h"

namespace {

// Stands between the operation's own message and the system's reason in an expected error text.
const std::u16string kSystemTells = u"\n\nThe system tells us:\n";

std::u16string TextOf(const Win::ErrorHolder& err) {
    return err.Text();
}

class Paths : public ::testing::Test {
protected:
    void SetUp() override {
        // The two files differ in content, so a test can tell an overwritten target from an
        // untouched one.
        test::WriteWholeFile(_folder.Path() / "a", "alpha");
        test::WriteWholeFile(_folder.Path() / "b", "beta");
        std::filesystem::create_directory(_folder.Path() / "sub");
    }
    std::string Content(const char* name) const { return test::ReadWholeFile(_folder.Path() / name); }

    test::TempFolder _folder;
    Win::ErrorHolder _err;
};

TEST_F(Paths, ExistsAndIsFolderTellFilesFromFolders) {
    EXPECT_TRUE(Win::File::Exists(_folder.Wide("a")));
    EXPECT_FALSE(Win::File::IsFolder(_folder.Wide("a")));
    EXPECT_TRUE(Win::File::Exists(_folder.Wide("sub")));
    EXPECT_TRUE(Win::File::IsFolder(_folder.Wide("sub")));
    EXPECT_FALSE(Win::File::Exists(_folder.Wide("missing")));
    EXPECT_FALSE(Win::File::IsFolder(_folder.Wide("missing")));
}

TEST_F(Paths, DeleteRemovesFilesAndRefusesFoldersAndMissingOnes) {
    Win::File::Delete(_folder.Wide("a"), _err);
    EXPECT_FALSE(_err);
    EXPECT_FALSE(Win::File::Exists(_folder.Wide("a")));
    // The same name again, now missing. The error stays in the holder, and the next failing call
    // must replace its text.
    Win::File::Delete(_folder.Wide("a"), _err);
    EXPECT_EQ(TextOf(_err),
              u"File::Delete: failed to delete a file" + kSystemTells + u"No such file or directory");
    // The folder is empty, so a delete that also removed empty folders would succeed here.
    Win::File::Delete(_folder.Wide("sub"), _err);
    EXPECT_EQ(TextOf(_err), u"File::Delete: failed to delete a file" + kSystemTells + u"Is a directory");
    EXPECT_TRUE(Win::File::IsFolder(_folder.Wide("sub")));
}

TEST_F(Paths, MoveRenamesButNeverReplacesTheTarget) {
    // A plain POSIX rename silently replaces an existing target, so Move has to refuse this case.
    // Both files must keep their content.
    Win::File::Move(_folder.Wide("a"), _folder.Wide("b"), _err);
    EXPECT_EQ(TextOf(_err), u"File::Move: failed to move a file" + kSystemTells + u"File exists");
    EXPECT_EQ(Content("a"), "alpha");
    EXPECT_EQ(Content("b"), "beta");
    // Without this the old failure would still be set at the next EXPECT_FALSE.
    _err.Release();

    Win::File::Move(_folder.Wide("a"), _folder.Wide("sub/c"), _err);
    EXPECT_FALSE(_err);
    EXPECT_FALSE(Win::File::Exists(_folder.Wide("a")));
    EXPECT_EQ(Content("sub/c"), "alpha");
    // Move takes folders as well, and the file inside goes along.
    Win::File::Move(_folder.Wide("sub"), _folder.Wide("moved"), _err);
    EXPECT_FALSE(_err);
    EXPECT_EQ(Content("moved/c"), "alpha");

    Win::File::Move(_folder.Wide("missing"), _folder.Wide("d"), _err);
    EXPECT_EQ(TextOf(_err),
              u"File::Move: failed to move a file" + kSystemTells + u"No such file or directory");
}

TEST_F(Paths, CopyOverwritesOnlyWhenAllowed) {
    Win::File::Copy(_folder.Wide("a"), _folder.Wide("b"), Win::FileOverwrite::eRefused, _err);
    EXPECT_EQ(TextOf(_err), u"File::Copy: failed to copy a file" + kSystemTells + u"File exists");
    EXPECT_EQ(Content("b"), "beta");
    _err.Release();

    Win::File::Copy(_folder.Wide("a"), _folder.Wide("b"), Win::FileOverwrite::eAllowed, _err);
    EXPECT_FALSE(_err);
    EXPECT_EQ(Content("b"), "alpha");
    // eRefused matters only when the target exists; a new name is copied as usual.
    Win::File::Copy(_folder.Wide("a"), _folder.Wide("c"), Win::FileOverwrite::eRefused, _err);
    EXPECT_FALSE(_err);
    EXPECT_EQ(Content("c"), "alpha");
    EXPECT_EQ(Content("a"), "alpha");
}

TEST_F(Paths, CopyOntoItselfFailsAndKeepsTheBytes) {
    // Allowing overwrites must not help here: a copy that cut the target before reading the source
    // would lose the bytes of both.
    Win::File::Copy(_folder.Wide("a"), _folder.Wide("a"), Win::FileOverwrite::eAllowed, _err);
    EXPECT_EQ(TextOf(_err), u"File::Copy: failed to copy a file" + kSystemTells + u"Device or resource busy");
    EXPECT_EQ(Content("a"), "alpha");
}

TEST_F(Paths, CopyOfAFileOpenWithoutSharingFails) {
    // Copy has to respect the exclusive open even though it is held by the same process. It must
    // fail before it creates the target, as the last check shows.
    Win::File held(_folder.Wide("a"), Win::FileAccess::eReadWrite, Win::FileCreation::eOpenExisting,
                   Win::FileShare::eNone);
    Win::File::Copy(_folder.Wide("a"), _folder.Wide("c"), Win::FileOverwrite::eAllowed, _err);
    EXPECT_EQ(TextOf(_err), u"File::Copy: failed to copy a file" + kSystemTells + u"Device or resource busy");
    EXPECT_FALSE(Win::File::Exists(_folder.Wide("c")));
}

TEST(FilePath, WithTrailingSeparatorAppendsOnlyWhenMissing) {
    EXPECT_EQ(Win::File::WithTrailingSeparator(u"/data"), u"/data/");
    EXPECT_EQ(Win::File::WithTrailingSeparator(u"/data/"), u"/data/");
    // An empty path becomes "/", which names the root folder and no longer a relative place.
    EXPECT_EQ(Win::File::WithTrailingSeparator(u""), u"/");
}

TEST(Folder, CreateMakesOneFolderAndRefusesAnExistingOne) {
    test::TempFolder folder;
    Win::ErrorHolder err;
    Win::Folder::Create(folder.Wide("data"), err);
    EXPECT_FALSE(err);
    EXPECT_TRUE(Win::File::IsFolder(folder.Wide("data")));
    Win::Folder::Create(folder.Wide("data"), err);
    EXPECT_EQ(TextOf(err), u"Folder::Create: failed to create a folder" + kSystemTells + u"File exists");
    // Create makes one level only: the parent "missing" is not made on the way.
    Win::Folder::Create(folder.Wide("missing/data"), err);
    EXPECT_EQ(TextOf(err),
              u"Folder::Create: failed to create a folder" + kSystemTells + u"No such file or directory");
}

}  // namespace
