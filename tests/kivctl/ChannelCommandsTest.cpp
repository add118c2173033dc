/*
 * Each test drives the built kivctl through a KivctlFixture and checks exit codes, output and
 * error text. Every Run is a process of its own that ends before the next step, so state passes
 * between commands only through the fixture's registry and data folder, and the commands within a
 * test depend on their order. The tests expect code 2 for words kivctl cannot accept and 1 for an
 * accepted command that fails. Where the output is not enough, a test reads the store or looks at
 * the files in the data folder.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "KivctlFixture.h"
#include "Shared/src/Store/KivDb.h"

namespace {

using test::KivctlFixture;

// The words of a command line, split at the blanks.
std::vector<std::string> Words(const std::string& line) {
    // Runs of blanks count as one separator and an empty line gives no words at all, so an empty
    // argument or one with a blank inside cannot be written this way.
    std::istringstream words(line);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

TEST(KivctlChannels, AddNormalizesTheUrlNamesAfterTheHostAndListsInOrder) {
    KivctlFixture kivctl;
    EXPECT_EQ(kivctl.Run({"add", "news.site.test/today/"}).output, "00000001\n");
    // The user before the @ is dropped while the port stays, and the name given takes the place of
    // the host.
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
    // The address differs from the first one, but the name derived from it is again "a.test", and
    // it is the name that collides.
    auto duplicate = kivctl.Run({"add", "a.test/other"});
    EXPECT_EQ(duplicate.exitCode, 1);
    EXPECT_NE(duplicate.errors.find("Channel \"a.test\" already exists"), std::string::npos);
    EXPECT_EQ(kivctl.Run({"add", "A.TEST"}).exitCode, 0) << "names that differ in case are no duplicates";
    // The identifier is 3 because only two adds succeeded before, "a.test" and "A.TEST": the
    // refused ones used up none.
    EXPECT_EQ(kivctl.Run({"add", "a.test/other", "--force"}).output, "00000003\n");
}

TEST(KivctlChannels, OrderCommandsChangeAndKeepTheOrder) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "c.test"});
    kivctl.Run({"add", "a.test"});
    kivctl.Run({"add", "b.test"});
    auto ids = [&] {
        // Each line starts with an identifier of eight digits, so the character at offset 7 is its
        // last digit, enough while identifiers stay in one digit. The loop steps to just past the
        // next newline and ends when that is the end of the list, which relies on the last line
        // ending in a newline too.
        std::string list = kivctl.Run({"list"}).output, ids;
        for (std::size_t at = 0; at < list.size(); at = list.find('\n', at) + 1)
            ids += list.substr(at + 7, 1);
        return ids;
    };
    EXPECT_EQ(ids(), "123");
    // By name the order is a, b, c, which were added as 2, 3 and 1.
    kivctl.Run({"sort", "name"});
    EXPECT_EQ(ids(), "231");
    kivctl.Run({"reverse"});
    EXPECT_EQ(ids(), "132");
    // Moving down swaps 1 with its successor 3, so 132 becomes 312.
    kivctl.Run({"move-down", "1"});
    EXPECT_EQ(ids(), "312");
    kivctl.Run({"move-up", "3"});
    EXPECT_EQ(ids(), "312") << "the first entry stays";
    kivctl.Run({"move-down", "2"});
    EXPECT_EQ(ids(), "312") << "the last entry stays";
    EXPECT_EQ(kivctl.Run({"delete", "1", "3"}).exitCode, 0);
    EXPECT_EQ(ids(), "2");
    // Identifiers 1 and 3 are free again, so a list ordered by identifier could begin with the new
    // channel. It must still begin with 2.
    kivctl.Run({"add", "d.test"});
    EXPECT_EQ(kivctl.Run({"list"}).output.substr(0, 8), "00000002")
        << "identifiers are reused, order appended";
}

TEST(KivctlChannels, SetTakesItsValuesAndThePasswordFromStandardInput) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test"});
    // Sizes are exported in units of 1024 bytes, so 1.5 M becomes 1.5 * 1024 = 1536.
    EXPECT_EQ(kivctl.Run({"set", "1", "max-image-size", "1.5 M"}).exitCode, 0);
    // Key and keyword are taken in any case, and the parts add up: 2h and 90m are exported as 3h
    // 30m.
    EXPECT_EQ(kivctl.Run({"set", "1", "Expires", "interval 2h 90m"}).exitCode, 0);
    EXPECT_EQ(kivctl.Run({"set", "1", "user", "alice"}).exitCode, 0);
    // The newline ends the input and is not part of the password, as the comparison with the
    // stored one below shows.
    EXPECT_EQ(kivctl.Run({"set", "1", "password"}, "s3cret\n").exitCode, 0);
    // A password among the arguments is refused with 1, unlike the unknown key after it, which
    // gives 2.
    EXPECT_EQ(kivctl.Run({"set", "1", "password", "inline"}).exitCode, 1);
    EXPECT_EQ(kivctl.Run({"set", "1", "colour", "blue"}).exitCode, 2);

    std::string text = kivctl.Run({"export-settings", "1", "-"}).output;
    EXPECT_NE(text.find("max-image-size: 1536.000000\r\n"), std::string::npos);
    EXPECT_NE(text.find("expires: Interval 0d 3h 30m\r\n"), std::string::npos);

    // The store is opened in the test's own process, which uses the same temporary registry and so
    // finds the same data folder.
    KivDb db;
    ChannelInfo settings;
    Win::ErrorHolder err;
    db.LoadChannel(1, settings, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(settings.UserName(), u"alice");
    EXPECT_EQ(settings.Password(), u"s3cret");
    // The bytes searched for are "s3c" in little-endian UTF-16. The length 6 is needed because the
    // pattern contains zeros, and its last zero is the literal's own terminator. An octal escape
    // takes three digits at most, so the 3 after \000 is a character.
    for (const auto& file : std::filesystem::directory_iterator(kivctl.DataFolder()))
        EXPECT_EQ(test::ReadWholeFile(file.path()).find("s\0003\000c", 0, 6), std::string::npos)
            << file.path();
}

// Each key's values are set and exported as the settings file writes them.
TEST(KivctlChannels, SetTakesEveryKeysValues) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test"});
    // The cases run in order on one channel, so a later value for the same key replaces the
    // earlier one. A null export marks a value that must be refused. Sizes come out in units of
    // 1024 bytes: 640 B is 640 / 1024 = 0.625.
    const struct {
        const char* key;
        const char* value;
        const char* exported;
    } cases[] = {
        {"name", "Reading list", "name: Reading list"},
        {"url", "HTTPS://b.test/start.html", "url: https://b.test/start.html"},
        {"max-level", "0", "max-level: 0"},
        {"max-off-site-level", "2147483647", "max-off-site-level: 2147483647"},
        {"new-links-only-level", " 3 ", "new-links-only-level: 3"},
        {"max-channel-size", "2 G", nullptr},  // refused below: 2 G is too large
        {"max-channel-size", "640 B", "max-channel-size: 0.625000"},
        {"max-file-size", "100kB", "max-file-size: 100.000000"},
        {"max-image-size", "unlimited", "max-image-size: unlimited"},
        {"images", "No", "images: no"},
        {"files", "1", "files: yes"},
        {"expires", "Week mon-08:00 Fri-17:30", "expires: Week Mon-08:00 Fri-17:30"},
        {"expires", "never", "expires: Never"},
    };
    for (const auto& c : cases) {
        auto result = kivctl.Run({"set", "1", c.key, c.value});
        EXPECT_EQ(result.exitCode, c.exported ? 0 : 2) << c.key << " " << c.value << ": " << result.errors;
        if (c.exported) {
            std::string text = kivctl.Run({"export-settings", "1", "-"}).output;
            // Including the line end makes the whole value count: "max-level: 0" would otherwise
            // also be found in a line with more digits after the 0.
            EXPECT_NE(text.find(std::string(c.exported) + "\r\n"), std::string::npos) << c.key << " " << c.value;
        }
    }
}

// A value the key cannot take is refused with what it takes, and the
// channel keeps its settings.
TEST(KivctlChannels, SetRefusesValuesItsKeyCannotTake) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test"});
    // One snapshot serves all the cases: the comparison after the loop fails if even one refused
    // value left a trace.
    std::string before = kivctl.Run({"export-settings", "1", "-"}).output;
    // The numbers include 2147483648, one above the limit. "3x" and "Never again" begin with
    // something valid, so they show that the whole value must fit and not just its start.
    const struct {
        const char* key;
        const char* value;
        const char* accepted;
    } cases[] = {
        {"max-level", "abc", "a whole number from 0 to 2147483647"},
        {"max-level", "-5", "a whole number from 0 to 2147483647"},
        {"max-level", "3x", "a whole number from 0 to 2147483647"},
        {"max-off-site-level", "2147483648", "a whole number from 0 to 2147483647"},
        {"new-links-only-level", "", "a whole number from 0 to 2147483647"},
        {"max-image-size", "lots", "\"unlimited\" or a size"},
        {"max-file-size", "0", "\"unlimited\" or a size"},
        {"max-channel-size", "-1 M", "\"unlimited\" or a size"},
        {"max-channel-size", "2 G", "\"unlimited\" or a size"},
        {"max-channel-size", "12 parsecs", "\"unlimited\" or a size"},
        {"images", "on", "yes or no"},
        {"OFF-SITE-LINKS", "maybe", "yes or no"},
        {"url", "ftp://a.test/", "an http:// or https:// address with a host"},
        {"url", "http://", "an http:// or https:// address with a host"},
        {"name", "  ", "a name that is not empty"},
        {"expires", "sometimes", "Never, ActiveSync"},
        {"expires", "Never again", "Never, ActiveSync"},
        {"expires", "Interval", "Never, ActiveSync"},
        {"expires", "Interval 0h", "Never, ActiveSync"},
        {"expires", "Interval 2x", "Never, ActiveSync"},
        {"expires", "Week Mon-25:00", "Never, ActiveSync"},
        {"expires", "Week Someday-08:00", "Never, ActiveSync"},
    };
    for (const auto& c : cases) {
        auto result = kivctl.Run({"set", "1", c.key, c.value});
        EXPECT_EQ(result.exitCode, 2) << c.key << " " << c.value;
        // The message repeats the key as it was typed, so OFF-SITE-LINKS is expected in capitals.
        EXPECT_NE(result.errors.find(std::string(c.key) + " takes " + c.accepted), std::string::npos)
            << c.key << " " << c.value << ": " << result.errors;
        // The value is quoted untrimmed, so the blank name appears as two blanks between the
        // quotes and the empty number as "".
        EXPECT_NE(result.errors.find(std::string("not \"") + c.value + "\""), std::string::npos) << result.errors;
    }
    EXPECT_EQ(kivctl.Run({"export-settings", "1", "-"}).output, before);
}

TEST(KivctlChannels, ExportedSettingsImportAndBadFilesAreReportedOneByOne) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test/start.html", "Start"});
    std::string exported = kivctl.Folder().Narrow("start.kiv");
    ASSERT_EQ(kivctl.Run({"export-settings", "1", exported}).exitCode, 0);
    EXPECT_EQ(test::ReadWholeFile(exported), kivctl.Run({"export-settings", "1", "-"}).output);
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once: two bytes and the six of <html> make 8.
    test::WriteWholeFile(kivctl.Folder().Path() / "garbage.kiv", std::string("\x00\xff<html>", 8));

    // The bad file comes first, so the second channel in the list proves that the import goes on
    // after a failure, though the exit code stays 1. The force option is needed because a channel
    // named "Start" already exists.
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
    // Linux lets /dev/full be opened but fails every write to it with "no space left", so the
    // command has to notice the failure of the write itself.
    auto full = kivctl.Run({"export-settings", "1", "-"}, "", test::ChildStart{.outputFile = "/dev/full"});
    EXPECT_EQ(full.exitCode, 1) << full.errors;
}

TEST(KivctlChannels, DataFolderMovesTheChannelsIntoAFolderMadeWhenMissing) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test"});
    // The first target lacks several levels of folders. The second moves the channel back to where
    // it began, into a folder that already exists.
    for (const std::string& target : {kivctl.Folder().Narrow("not/yet/there"), kivctl.DataFolder()}) {
        // This is the folder in use before the move, which must no longer hold the channel's file
        // afterwards. Only the newline is cut off.
        std::string left = kivctl.Run({"data-folder"}).output;
        left.pop_back();
        auto moved = kivctl.Run({"data-folder", target});
        ASSERT_EQ(moved.exitCode, 0) << target << ": " << moved.errors;
        EXPECT_EQ(kivctl.Run({"data-folder"}).output, target + "\n");
        EXPECT_TRUE(std::filesystem::exists(target + "/00000001.info.sw")) << target;
        EXPECT_FALSE(std::filesystem::exists(left + "/00000001.info.sw")) << left;
        EXPECT_EQ(kivctl.Run({"list"}).output.substr(0, 9), "00000001\t");
    }
}

TEST(KivctlChannels, DataFolderThatCannotBeMadeIsReported) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test"});
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the test runs with.
    test::WriteWholeFile(kivctl.Folder().Path() / "plain", "a file in the way");
    auto result = kivctl.Run({"data-folder", kivctl.Folder().Narrow("plain/data")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("Failed to move data file: Failed to create data folder"), std::string::npos)
        << result.errors;
    // The registry must still name the old folder, or the channels left there would be lost from
    // view.
    EXPECT_EQ(kivctl.Run({"data-folder"}).output, kivctl.DataFolder() + "\n");
}

// Without a data folder in the registry, kivctl takes the user's own,
// records it and makes it.
TEST(KivctlChannels, TheDefaultDataFolderIsInTheUsersDataHome) {
    KivctlFixture kivctl;
    test::TempFolder fresh;
    // This replaces the registry the fixture has set up, and with it the data folder recorded
    // there, so it must come before the first Run below.
    test::UseRegistryIn(fresh);
    std::string expected = fresh.Narrow("share") + "/larkvale/KivData";
    EXPECT_EQ(kivctl.Run({"data-folder"}).output, expected + "\n");
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(kivctl.Run({"add", "a.test"}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(expected + "/00000001.info.sw"));
}

TEST(KivctlChannels, BadWordsGiveAUsageOrTheStoreError) {
    KivctlFixture kivctl;
    kivctl.Run({"add", "a.test"});
    // Malformed words give 2, while a well-formed identifier without a channel gives 1. In "delete
    // 1 xyz" the good identifier comes first, so channel 1 survives only if all the words are
    // checked before anything is deleted.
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
        {"sync 99", 1, "there is no channel 00000099"},
        {"sync 1 99", 1, "there is no channel 00000099"},
    };
    for (const auto& c : cases) {
        auto result = kivctl.Run(Words(c.words));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.words;
        EXPECT_NE(result.errors.find(c.err), std::string::npos) << c.words << ": " << result.errors;
    }
    // Refusing "clear 7" must not create a data file for the absent channel.
    EXPECT_FALSE(std::filesystem::exists(kivctl.DataFolder() + "/00000007.data.sw"));
    EXPECT_EQ(kivctl.Run({"list"}).output.substr(0, 9), "00000001\t") << "nothing was changed";
}

}  // namespace
