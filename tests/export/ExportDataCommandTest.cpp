// kivctl export-data as a user runs it.

#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "ExportFixture.h"

namespace {

using Files = std::vector<std::string>;

// Each test starts with one channel that holds a page and the image it refers to by a relative
// name, so an export has both a file to copy and a link to rewrite.
class ExportDataCommand : public test::ExportTest {
protected:
    ExportDataCommand() {
        _id = NewChannel(u"News");
        // The StoreRun is a temporary whose destructor commits, so the run is committed at the end
        // of this statement, before a test starts the child process that reads the store.
        test::StoreRun(*_db, _id)
            .Page("http://a.example/", "<img src=\"i.gif\">")
            .Object("http://a.example/i.gif", "image/gif", "GIF87a");
    }
    static test::ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), "export-data");
        return test::RunProgram("kivctl", args);
    }
    ChannelId _id = 0;
};

TEST_F(ExportDataCommand, ExportsIntoTheFolderFollowedByTheChannelName) {
    test::ProgramResult result = Run({"1", (OutPath() / "x" / "y").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(FilesIn(OutPath() / "x" / "y" / "News"), (Files{"00000001.htm", "00000002.gif"}));
    EXPECT_EQ(test::ReadWholeFile(OutPath() / "x" / "y" / "News" / "00000001.htm"),
              "<img src=\"00000002.gif\">");
}

TEST_F(ExportDataCommand, FailuresAreReportedWithExitCodeOne) {
    std::filesystem::create_directories(OutPath() / "taken");
    test::WriteWholeFile(OutPath() / "file", "x");
    test::WriteWholeFile(OutPath() / "taken" / "News", "x");
    // The first folder fails because a parent is a file, the second because the channel's own
    // folder name, "News", is taken by one. "0000002" passes as an ID despite its zeros and names
    // no channel, hence exit code 1 and not the usage's 2.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"1", (OutPath() / "file" / "sub").string()},
         "Failed to export channel data: Cannot create a folder\n"},
        {{"1", (OutPath() / "taken").string()}, "Failed to export channel data: Cannot create a folder\n"},
        {{"0000002", OutPath().string()}, "Failed to export channel data: Switch file not found\n"},
    };
    for (const auto& [args, message] : cases) {
        test::ProgramResult result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << args[1];
        EXPECT_EQ(result.errors, message) << args[1];
    }
    EXPECT_EQ(test::ReadWholeFile(OutPath() / "file"), "x");
}

TEST_F(ExportDataCommand, WrongWordsShowTheUsage) {
    // Too few words, too many, an ID of zero, an ID that is no number and an empty folder all end
    // alike.
    const std::vector<std::string> cases[] = {{},           {"1"},          {"1", "a", "b"},
                                              {"0", "out"}, {"xyz", "out"}, {"1", ""}};
    for (const std::vector<std::string>& args : cases) {
        test::ProgramResult result = Run(args);
        EXPECT_EQ(result.exitCode, 2) << args.size();
        EXPECT_EQ(result.errors, "usage: kivctl export-data ID FOLDER\n");
    }
    EXPECT_FALSE(std::filesystem::exists(OutPath()));
}

}  // namespace
