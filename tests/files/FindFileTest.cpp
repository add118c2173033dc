/*
 * Tests the search for folder entries by wildcard, and the matcher on its own. Found drives
 * Win::FindFile through its whole cycle and returns a sorted list, which the StoreFolder tests
 * compare for different filters, folder spellings and patterns. StoreFolder holds plain files, a
 * dot name, a folder and a link to that folder, so that each filter has something to pass over.
 * The remaining tests cover a missing folder, a step past the end and the matching rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Base/Assert.h"
#include "Platform/Files/Wildcard.h"
#include "TestSupport.h"
#include "WinLib2/FindFile.h"

namespace {

// Names found, sorted, folders marked with a trailing "/".
std::vector<std::string> Found(const std::u16string& folder, const std::u16string& pattern,
                               Win::FindFilters filters = {}) {
    std::vector<std::string> names;
    // A new FindFile already stands on its first match, so AtEnd is asked before the first Name as
    // well as after each Next.
    for (Win::FindFile find(folder, pattern, filters); !find.AtEnd(); find.Next())
        names.push_back(Win::ToNarrow(find.Name()) + (find.IsFolder() ? "/" : ""));
    // A folder gives its entries in no fixed order; without sorting, the comparisons would depend
    // on the file system.
    std::sort(names.begin(), names.end());
    return names;
}

class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"00000001.info.sw", "00000002.info.sw", "00000001.data.sw", ".hidden.info.sw", "x"})
            test::WriteWholeFile(_folder.Path() / name, "");
        std::filesystem::create_directory(_folder.Path() / "export.info.sw");
        // The link points to a folder and is expected to count as one, so the type must be taken
        // from its target and not from the link.
        std::filesystem::create_symlink(_folder.Path() / "export.info.sw", _folder.Path() / "link.info.sw");
    }

    test::TempFolder _folder;
};

TEST_F(StoreFolder, FiltersPassOverFoldersFilesOrDotNames) {
    using Names = std::vector<std::string>;
    // Filters left out keep their defaults: folders and files are shown, dot names are not. In the
    // expected lists ".hidden" comes first because "." sorts before the digits.
    struct Case {
        const char* what;
        Win::FindFilters filters;
        Names names;
    } cases[] = {
        {"default", {}, {"00000001.info.sw", "00000002.info.sw", "export.info.sw/", "link.info.sw/"}},
        {"no folders", {.skipFolders = true}, {"00000001.info.sw", "00000002.info.sw"}},
        {"no files", {.skipFiles = true}, {"export.info.sw/", "link.info.sw/"}},
        {"dot names too",
         {.skipFolders = true, .skipDotNames = false},
         {".hidden.info.sw", "00000001.info.sw", "00000002.info.sw"}},
        {"nothing", {.skipFolders = true, .skipFiles = true}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(_folder.Wide(), u"*.info.sw", c.filters), c.names) << c.what;
}

TEST_F(StoreFolder, FolderWithOrWithoutSeparatorAndPatternWithAFolderPart) {
    std::vector<std::string> both = {"00000001.data.sw", "00000001.info.sw"};
    EXPECT_EQ(Found(_folder.Wide(), u"00000001.*"), both);
    EXPECT_EQ(Found(_folder.Wide() + u"/", u"00000001.*"), both);
    // Here the folder is the parent, and the pattern begins with the folder's own name. The entry
    // is still named without that part.
    EXPECT_EQ(Found(_folder.Path().parent_path().u16string(),
                    _folder.Path().filename().u16string() + u"/0000000?.data.sw"),
              std::vector<std::string>{"00000001.data.sw"});
}

TEST_F(StoreFolder, DotEntriesShowOnlyWithoutTheDotFilter) {
    // "*" also matches the entries "." and "..". With the mark added, "../" sorts before "./"
    // because "." comes before "/". The hidden file is dropped by skipFiles, not by its name.
    std::vector<std::string> all = Found(_folder.Wide(), u"*", {.skipFiles = true, .skipDotNames = false});
    EXPECT_EQ(all, (std::vector<std::string>{"../", "./", "export.info.sw/", "link.info.sw/"}));
}

TEST(FindFile, MissingFolderGivesNoEntries) {
    test::TempFolder folder;
    // There is no error to ask for: a missing folder looks the same as an empty one.
    Win::FindFile find(folder.Wide("missing"), u"*");
    EXPECT_TRUE(find.AtEnd());
}

TEST(FindFile, NextAfterTheEndIsABrokenInvariant) {
    test::TempFolder folder;
    // The block runs in a child process, since the assertion ends the program. The folder is empty
    // and dot names are hidden by default, so the search is at its end before Next is called.
    EXPECT_EXIT(
        {
            Win::FindFile find(folder.Wide(), u"*");
            find.Next();
        },
        ::testing::ExitedWithCode(Platform::kAssertionExitCode), "assertion failure");
}

TEST(Wildcard, StarAndQuestionMarkMatchAsTheFindCallsDo) {
    // "*" may stand for nothing, "?" needs exactly one character, and case counts. "*.*" also
    // matches a name without a dot, although read literally it would not. A "*" in the name is an
    // ordinary character. In "axxbxxbc" the first "b" is not followed by a "c" directly, so the
    // second star has to stretch. The long name at the end would take a matcher that tries every
    // split of the stars an enormous number of steps.
    struct Case {
        std::u16string name;
        std::u16string pattern;
        bool matches;
    } cases[] = {
        {u"00000001.info.sw", u"*.info.sw", true},
        {u".info.sw", u"*.info.sw", true},
        {u"00000001.info.sw.bak", u"*.info.sw", false},
        {u"00000001.INFO.SW", u"*.info.sw", false},
        {u"a.info.info.sw", u"*.info.sw", true},
        {u"abc", u"a?c", true},
        {u"ac", u"a?c", false},
        {u"\u00E9t\u00E9", u"?t?", true},
        {u"anything", u"*", true},
        {u"", u"*", true},
        {u"noextension", u"*.*", true},
        {u"a*b", u"a*b", true},
        {u"axxbxxbc", u"a*b*c", true},
        {u"axxbxxbd", u"a*b*c", false},
        {u"abc", u"abc*", true},
        {u"ab", u"abc", false},
        {std::u16string(200, u'a'), u"*a*a*a*a*a*a*a*a*b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::MatchesWildcard(c.name, c.pattern), c.matches)
            << Win::ToNarrow(c.name) << " ~ " << Win::ToNarrow(c.pattern);
}

}  // namespace
