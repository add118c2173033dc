#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "WinLib2/File.h"
#include "WinLib2/Folder.h"

namespace {

const std::u16string kSystemTells = u"\n\nThe system tells us:\n";

std::u16string TextOf(const ErrorHolder& err) {
    return err.Text();
}

class Paths : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteWholeFile(_folder.Path() / "a", "alpha");
        test::WriteWholeFile(_folder.Path() / "b", "beta");
        std::filesystem::create_directory(_folder.Path() / "sub");
    }
    std::string Content(const char* name) const { return test::ReadWholeFile(_folder.Path() / name); }

    test::TempFolder _folder;
    ErrorHolder _err;
};

TEST_F(Paths, ExistsAndIsFolderTellFilesFromFolders) {
    EXPECT_TRUE(File::Exists(_folder.Wide("a")));
    EXPECT_FALSE(File::IsFolder(_folder.Wide("a")));
    EXPECT_TRUE(File::Exists(_folder.Wide("sub")));
    EXPECT_TRUE(File::IsFolder(_folder.Wide("sub")));
    EXPECT_FALSE(File::Exists(_folder.Wide("missing")));
    EXPECT_FALSE(File::IsFolder(_folder.Wide("missing")));
}

TEST_F(Paths, DeleteRemovesFilesAndRefusesFoldersAndMissingOnes) {
    File::Delete(_folder.Wide("a"), _err);
    EXPECT_FALSE(_err);
    EXPECT_FALSE(File::Exists(_folder.Wide("a")));
    File::Delete(_folder.Wide("a"), _err);
    EXPECT_EQ(TextOf(_err),
              u"File::Delete: failed to delete a file" + kSystemTells + u"No such file or directory");
    File::Delete(_folder.Wide("sub"), _err);
    EXPECT_EQ(TextOf(_err), u"File::Delete: failed to delete a file" + kSystemTells + u"Is a directory");
    EXPECT_TRUE(File::IsFolder(_folder.Wide("sub")));
}

TEST_F(Paths, MoveRenamesButNeverReplacesTheTarget) {
    File::Move(_folder.Wide("a"), _folder.Wide("b"), _err);
    EXPECT_EQ(TextOf(_err), u"File::Move: failed to move a file" + kSystemTells + u"File exists");
    EXPECT_EQ(Content("a"), "alpha");
    EXPECT_EQ(Content("b"), "beta");
    _err.Release();

    File::Move(_folder.Wide("a"), _folder.Wide("sub/c"), _err);
    EXPECT_FALSE(_err);
    EXPECT_FALSE(File::Exists(_folder.Wide("a")));
    EXPECT_EQ(Content("sub/c"), "alpha");
    File::Move(_folder.Wide("sub"), _folder.Wide("moved"), _err);
    EXPECT_FALSE(_err);
    EXPECT_EQ(Content("moved/c"), "alpha");

    File::Move(_folder.Wide("missing"), _folder.Wide("d"), _err);
    EXPECT_EQ(TextOf(_err),
              u"File::Move: failed to move a file" + kSystemTells + u"No such file or directory");
}

TEST_F(Paths, CopyOverwritesOnlyWhenAllowed) {
    File::Copy(_folder.Wide("a"), _folder.Wide("b"), FileOverwrite::eRefused, _err);
    EXPECT_EQ(TextOf(_err), u"File::Copy: failed to copy a file" + kSystemTells + u"File exists");
    EXPECT_EQ(Content("b"), "beta");
    _err.Release();

    File::Copy(_folder.Wide("a"), _folder.Wide("b"), FileOverwrite::eAllowed, _err);
    EXPECT_FALSE(_err);
    EXPECT_EQ(Content("b"), "alpha");
    File::Copy(_folder.Wide("a"), _folder.Wide("c"), FileOverwrite::eRefused, _err);
    EXPECT_FALSE(_err);
    EXPECT_EQ(Content("c"), "alpha");
    EXPECT_EQ(Content("a"), "alpha");
}

TEST_F(Paths, CopyOntoItselfFailsAndKeepsTheBytes) {
    File::Copy(_folder.Wide("a"), _folder.Wide("a"), FileOverwrite::eAllowed, _err);
    EXPECT_EQ(TextOf(_err), u"File::Copy: failed to copy a file" + kSystemTells + u"Device or resource busy");
    EXPECT_EQ(Content("a"), "alpha");
}

TEST_F(Paths, CopyOfAFileOpenWithoutSharingFails) {
    File held(_folder.Wide("a"), FileAccess::eReadWrite, FileCreation::eOpenExisting, FileShare::eNone);
    File::Copy(_folder.Wide("a"), _folder.Wide("c"), FileOverwrite::eAllowed, _err);
    EXPECT_EQ(TextOf(_err), u"File::Copy: failed to copy a file" + kSystemTells + u"Device or resource busy");
    EXPECT_FALSE(File::Exists(_folder.Wide("c")));
}

TEST(FilePath, WithTrailingSeparatorAppendsOnlyWhenMissing) {
    EXPECT_EQ(File::WithTrailingSeparator(u"/data"), u"/data/");
    EXPECT_EQ(File::WithTrailingSeparator(u"/data/"), u"/data/");
    EXPECT_EQ(File::WithTrailingSeparator(u""), u"/");
}

TEST(Folder, CreateMakesOneFolderAndRefusesAnExistingOne) {
    test::TempFolder folder;
    ErrorHolder err;
    Folder::Create(folder.Wide("data"), err);
    EXPECT_FALSE(err);
    EXPECT_TRUE(File::IsFolder(folder.Wide("data")));
    Folder::Create(folder.Wide("data"), err);
    EXPECT_EQ(TextOf(err), u"Folder::Create: failed to create a folder" + kSystemTells + u"File exists");
    Folder::Create(folder.Wide("missing/data"), err);
    EXPECT_EQ(TextOf(err),
              u"Folder::Create: failed to create a folder" + kSystemTells + u"No such file or directory");
}

}  // namespace
