/*
 * Checks how an export's target folder is named and made. A channel name is turned into a single
 * path component, which is joined to the chosen folder, and the missing levels of a path are then
 * created on disk. The creation cases work in a temporary folder and look at the file system
 * afterwards as well as at the error.
 */
#include "Kiv/src/Export/ExportFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "WinLib2/Text.h"

namespace {

TEST(ExportFolder, ChannelNameBecomesOneSafeFolderName) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"News", u"News"},     {u"a/b", u"a_b"},
        {u"../x", u".._x"},     {u"/", u"_"},
        {u".", u"_"},           {u"..", u"__"},
        {u"...", u"..."},       {u".hidden", u".hidden"},
        {u"a\tb\nc", u"a_b_c"}, {u"del\x7F", u"del_"},
        {u"c1\x0085", u"c1_"},  {u"caf\x00E9 \\ x", u"caf\x00E9 \\ x"},
    };
    for (const auto& [name, folder] : cases)
        EXPECT_EQ(ExportFolderName(name), folder) << Win::ToNarrow(name);
    EXPECT_EQ(ExportFolderPath(u"/t/out", u"a/b"), u"/t/out/a_b");
    EXPECT_EQ(ExportFolderPath(u"/t/out/", u".."), u"/t/out/__");
}

TEST(ExportFolder, CreatesEveryMissingLevel) {
    test::TempFolder temp;
    std::filesystem::create_directory(temp.Path() / "a");
    Win::ErrorHolder err;
    CreateFolderLevels(temp.Wide("a/b/c/d"), err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a/b/c/d"));
    // Creating levels that all exist is no error, and neither is a slash at the end.
    CreateFolderLevels(temp.Wide("a/b/c/d/"), err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
}

TEST(ExportFolder, PartThatIsAFileCannotBeCreated) {
    test::TempFolder temp;
    test::WriteWholeFile(temp.Path() / "file", "x");
    // "file/sub" meets the file on the way down, "file" at the last level.
    for (const char* path : {"file/sub", "file"}) {
        Win::ErrorHolder err;
        CreateFolderLevels(temp.Wide(path), err);
        EXPECT_EQ(Win::ToNarrow(err.Text()), "Cannot create a folder") << path;
    }
    EXPECT_EQ(test::ReadWholeFile(temp.Path() / "file"), "x");
}

}  // namespace
