#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "KivctlFixture.h"
#include "Shared/src/Store/KivDb.h"

namespace {

using test::KivctlFixture;

// The words of a command line, split at the blanks.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream words(line);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

TEST(KivctlChannels, AddNormalizesTheUrlNamesAfterTheHostAndListsInOrder) {
    KivctlFixture kivctl;
    EXPECT_EQ(kivctl.Run({"add", "news.site.test/today/"}).output, "00000001\n");
    EXPECT_EQ(kivctl.Run({"add", "HTTPS://user@b.example:8080/x", "Bee"}).output, "00000002\n");
    EXPECT_EQ(kivctl.Run({"list"}).output,
              "00000001\tnews.site.test\t0.00 B\t!\thttp://news.site.test/today/\n"
              "00000002\tBee\t0.00 B\t!\tHTTPS://b.example:8080/x\n");
}

TEST(KivctlChannels, AddRefusesOtherSchemesAndDuplicateNamesUnlessForced) {
    KivctlFixture kivctl;
    auto ftp = kivctl.Run({"add", "ftp://a/b"});
    EXPECT_EQ(ftp.exitCode, 1);
    EXPECT_EQ(ftp.errors, "Only HTTP protocol is supported.\n");
    kivctl.Run({"add", "a.test"});
    auto duplicate = kivctl.Run({"add", "a.test/other"});
    EXPECT_EQ(duplicate.exitCode, 1);
    EXPECT_NE(duplicate.errors.find("Channel \"a.test\" already exists"), std::string::npos);
    EXPECT_EQ(kivctl.Run({"add", "A.TEST"}).exitCode, 0) << "names that differ in case are no duplicates";
    EXPECT_EQ(kivctl.Run({"add", "a.test/other", "--force"}).output, "00000003\n");
}

TEST(KivctlChannels, OrderCommandsChangeAndKeepTheOrder) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "c.test"});
    kivctl.Run({"add", "a.test"});
    kivctl.Run({"add", "b.test"});
    auto ids = [&] {
        std::string list = kivctl.Run({"list"}).output, ids;
        for (std::size_t at = 0; at < list.size(); at = list.find('\n', at) + 1)
            ids += list.substr(at + 7, 1);
        return ids;
    };
    EXPECT_EQ(ids(), "123");
    kivctl.Run({"sort", "name"});
    EXPECT_EQ(ids(), "231");
    kivctl.Run({"reverse"});
    EXPECT_EQ(ids(), "132");
    kivctl.Run({"move-down", "1"});
    EXPECT_EQ(ids(), "312");
    kivctl.Run({"move-up", "3"});
    EXPECT_EQ(ids(), "312") << "the first entry stays";
    kivctl.Run({"move-down", "2"});
    EXPECT_EQ(ids(), "312") << "the last entry stays";
    EXPECT_EQ(kivctl.Run({"delete", "1", "3"}).exitCode, 0);
    EXPECT_EQ(ids(), "2");
    kivctl.Run({"add", "d.test"});
    EXPECT_EQ(kivctl.Run({"list"}).output.substr(0, 8), "00000002")
        << "identifiers are reused, order appended";
}

TEST(KivctlChannels, SetTakesImportRulesAndThePasswordFromStandardInput) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test"});
    EXPECT_EQ(kivctl.Run({"set", "1", "max-image-size", "1.5 M"}).exitCode, 0);
    EXPECT_EQ(kivctl.Run({"set", "1", "Expires", "interval 2h 90m"}).exitCode, 0);
    EXPECT_EQ(kivctl.Run({"set", "1", "max-level", "-3"}).exitCode, 0);
    EXPECT_EQ(kivctl.Run({"set", "1", "user", "alice"}).exitCode, 0);
    EXPECT_EQ(kivctl.Run({"set", "1", "password"}, "s3cret\n").exitCode, 0);
    EXPECT_EQ(kivctl.Run({"set", "1", "password", "inline"}).exitCode, 1);
    EXPECT_EQ(kivctl.Run({"set", "1", "colour", "blue"}).exitCode, 2);

    std::string text = kivctl.Run({"export-settings", "1", "-"}).output;
    EXPECT_NE(text.find("max-image-size: 1536.000000\r\n"), std::string::npos);
    EXPECT_NE(text.find("expires: Interval 0d 3h 30m\r\n"), std::string::npos);
    EXPECT_NE(text.find("max-level: 2\r\n"), std::string::npos);

    KivDb db;
    ChannelInfo settings;
    Win::ErrorHolder err;
    db.LoadChannel(1, settings, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(settings.UserName(), u"alice");
    EXPECT_EQ(settings.Password(), u"s3cret");
    for (const auto& file : std::filesystem::directory_iterator(kivctl.DataFolder()))
        EXPECT_EQ(test::ReadWholeFile(file.path()).find("s\0003\000c", 0, 6), std::string::npos)
            << file.path();
}

TEST(KivctlChannels, ExportedSettingsImportAndBadFilesAreReportedOneByOne) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test/start.html", "Start"});
    std::string exported = kivctl.Folder().Narrow("start.kiv");
    ASSERT_EQ(kivctl.Run({"export-settings", "1", exported}).exitCode, 0);
    EXPECT_EQ(test::ReadWholeFile(exported), kivctl.Run({"export-settings", "1", "-"}).output);
    test::WriteWholeFile(kivctl.Folder().Path() / "garbage.kiv", std::string("\x00\xff<html>", 8));

    auto result = kivctl.Run({"import", "--force", kivctl.Folder().Narrow("garbage.kiv"), exported});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("ChannelInfo::Import: unknown file format"), std::string::npos);
    EXPECT_NE(result.errors.find("Failed to import some channels"), std::string::npos);
    EXPECT_EQ(kivctl.Run({"list"}).output,
              "00000001\tStart\t0.00 B\t!\thttp://a.test/start.html\n"
              "00000002\tStart\t0.00 B\t!\thttp://a.test/start.html\n");
}

TEST(KivctlChannels, OutputThatCannotBeWrittenFailsTheCommand) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test"});
    auto full = kivctl.Run({"export-settings", "1", "-"}, "", test::ChildStart{.outputFile = "/dev/full"});
    EXPECT_EQ(full.exitCode, 1) << full.errors;
}

TEST(KivctlChannels, DataFolderMovesTheChannels) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test"});
    std::string moved = kivctl.Folder().Narrow("moved");
    std::filesystem::create_directories(moved);
    ASSERT_EQ(kivctl.Run({"data-folder", moved}).exitCode, 0);
    EXPECT_EQ(kivctl.Run({"data-folder"}).output, moved + "\n");
    EXPECT_TRUE(std::filesystem::exists(moved + "/00000001.info.sw"));
    EXPECT_FALSE(std::filesystem::exists(kivctl.DataFolder() + "/00000001.info.sw"));
    EXPECT_EQ(kivctl.Run({"list"}).output.substr(0, 9), "00000001\t");
}

TEST(KivctlChannels, BadWordsGiveAUsageOrTheStoreError) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test"});
    const struct {
        const char* words;
        int exitCode;
        const char* err;
    } cases[] = {
        {"", 2, "usage: kivctl COMMAND"},
        {"frobnicate", 2, "unknown command \"frobnicate\""},
        {"add", 2, "usage: kivctl add URL"},
        {"set 1 name", 2, "usage: kivctl set"},
        {"clear", 2, "usage: kivctl clear"},
        {"sort colour", 2, "usage: kivctl sort"},
        {"clear 7", 1, "there is no channel 00000007"},
        {"delete 1 xyz", 2, "\"xyz\" is not a channel identifier"},
        {"move-up 123456789", 2, "is not a channel identifier"},
        {"export-settings 0 -", 2, "is not a channel identifier"},
    };
    for (const auto& c : cases) {
        auto result = kivctl.Run(Words(c.words));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.words;
        EXPECT_NE(result.errors.find(c.err), std::string::npos) << c.words << ": " << result.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(kivctl.DataFolder() + "/00000007.data.sw"));
    EXPECT_EQ(kivctl.Run({"list"}).output.substr(0, 9), "00000001\t") << "nothing was changed";
}

}  // namespace
