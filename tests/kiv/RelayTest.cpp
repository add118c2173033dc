// A second start of Kiv hands its command line to the running window and
// ends: through the registry value "Command Line" and message 1040.
#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "Kiv/src/App/RelayedCommandLine.h"
#include "KivWindowFixture.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Window/Messages.h"

namespace test {
namespace {

// Runs a real second kiv process while the window lives in the test process. The second start
// leaves its text in the registry and ends; the window takes it up when this process handles its
// messages, so checks on the controller wait behind PumpUntil.
class RelayTest : public KivWindowTest {
protected:
    std::u16string StoredCommandLine() {
        Win::SimpleKey key;
        // Starts as a text no test relays, so that a key that cannot be opened is not taken for an
        // empty command line.
        std::u16string line = u"(none)";
        if (key.Open(Win::Registry::kLocalMachine, Win::kKivKey))
            key.QueryText(kCommandLineValue, line);
        return line;
    }
};

TEST_F(RelayTest, ASecondStartHandsItsWordToTheRunningWindowAndEnds) {
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    bool chooserOpened = false;
    // Set before the second start, so that it is ready whenever the message is handled.
    WhenDialogRuns([&](Win::Dow chooser) {  // the Synchronize command ran
        chooserOpened = true;
        chooser.Post(Win::kWmClose);
    });
    ProgramResult second = RunProgram("kiv", {"Sync"});
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(StoredCommandLine(), u"Sync");
    ASSERT_TRUE(PumpUntil([&] { return chooserOpened; }));
    EXPECT_EQ(kiv.CommandLine(), u"Sync");
}

TEST_F(RelayTest, AnEmptyCommandLineIsRelayedAndDoesNothing) {
    AddStoredChannel(u"A");
    // Opened with a word, so that the line turning empty shows the relay arrived. Opened without
    // one, the wait below would be over at once.
    MainController& kiv = Open(u"Edit");
    ProgramResult second = RunProgram("kiv", {});
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(StoredCommandLine(), u"");
    ASSERT_TRUE(PumpUntil([&] { return kiv.CommandLine().empty(); }));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RelayTest, AnyRelayedTextIsOnlyComparedWithTheWords) {
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    // Control characters, path parts, quotes and a two-byte UTF-8 letter follow a real command
    // word, and a second argument of 5000 characters comes after them.
    std::string odd = "Sync \x01\x7f/../\"x\" \xc3\xa9";
    ProgramResult second = RunProgram("kiv", {odd, std::string(5000, 'N')});
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_TRUE(PumpUntil([&] { return !kiv.CommandLine().empty(); }));
    // One more round, so that a box caused by the line has a chance to appear before the check.
    Win::ProcessPendingMessages();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(kiv.Rows().Count(), 1);
}

}  // namespace
}  // namespace test
