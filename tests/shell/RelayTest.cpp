// A second start of Kiv, as a real process, hands its command line over to
// the running instance (the test, holding the main window's class).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "Kiv/src/App/CommandLine.h"
#include "Kiv/src/App/RelayedCommandLine.h"
#include "Platform/Registry/RegistryService.h"
#include "Platform/WindowMessages/WindowClassReceiver.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"
#include "browser/BrowserEnvironment.h"

namespace {

// _environment is declared first, so it is set up before the window class can be held and is torn
// down after the receiver has gone.
class Relay : public ::testing::Test {
protected:
    // Makes the test play the running instance. A test that leaves this call out plays a first
    // start, with nobody to relay to.
    void HoldMainWindowClass() {
        Win::ErrorHolder err;
        _window.Open(
            kMainWindowClass,
            [this](const Platform::WindowMessage& message) { _received.push_back(message); }, err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }

    // Returns once the child has ended, so whatever it wrote or posted is already in place when
    // the tests look.
    static int RunSecondStart(const std::vector<std::string>& args) {
        return test::RunProgram("shell_Relay", args).exitCode;
    }

    // Waits, bounded, for the first message the window receives.
    bool ReceiveOne() {
        // Dispatches before it looks, because messages reach _received only through the callback.
        // One round may bring more than one message, so tests that care about the number check the
        // size too.
        return test::WaitUntil([&] {
            _window.WaitAndDispatch(50);
            return !_received.empty();
        });
    }

    // The stored bytes of "Command Line", or no value.
    static bool StoredValue(Platform::RegistryValue& value) {
        // Reads past ReadRelayedCommandLineValue, so that the type and the terminator can be
        // checked as stored.
        return Platform::ReadRegistryValue(Win::Registry::kLocalMachine, Win::kKivKey, kCommandLineValue,
                                           value);
    }

    test::BrowserEnvironment _environment;
    Platform::WindowClassReceiver _window;
    std::vector<Platform::WindowMessage> _received;
};

TEST_F(Relay, ASecondStartWritesItsCommandLineAndPosts1040) {
    HoldMainWindowClass();
    EXPECT_EQ(RunSecondStart({"Sync"}), 0);

    Platform::RegistryValue value;
    ASSERT_TRUE(StoredValue(value));
    EXPECT_EQ(value.type, Platform::RegistryType::eText);
    // Four units of two bytes, low byte first, and a zero unit at the end make 10 bytes. The
    // length is given because the text holds zero bytes.
    EXPECT_EQ(value.data, std::string("S\0y\0n\0c\0\0\0", 10));
    ASSERT_TRUE(ReceiveOne());
    ASSERT_EQ(_received.size(), 1u);
    EXPECT_EQ(_received[0], (Platform::WindowMessage{1040, 0, 0}));

    std::u16string line;
    ASSERT_TRUE(ReadRelayedCommandLineValue(line));
    EXPECT_EQ(line, u"Sync");
    // The value stays for later readers.
    EXPECT_TRUE(ReadRelayedCommandLineValue(line));
}

TEST_F(Relay, AnEmptyCommandLineIsWrittenEmptyAndAsksForNothing) {
    HoldMainWindowClass();
    EXPECT_EQ(RunSecondStart({}), 0);

    Platform::RegistryValue value;
    ASSERT_TRUE(StoredValue(value));
    EXPECT_EQ(value.type, Platform::RegistryType::eText);
    // An empty text still has its terminator, so two bytes are stored rather than none.
    EXPECT_EQ(value.data, std::string(2, '\0'));
    ASSERT_TRUE(ReceiveOne());
    EXPECT_EQ(_received[0].message, 1040u);

    // Starts with other text, so the read has to replace it to pass.
    std::u16string line = u"old";
    ASSERT_TRUE(ReadRelayedCommandLineValue(line));
    EXPECT_EQ(line, u"");
    CommandLineAction action = ActionOfCommandLine(line);
    EXPECT_FALSE(action.bringToFront);
    EXPECT_EQ(action.message, 0u);
    EXPECT_EQ(action.command, 0);
}

TEST_F(Relay, ALaterStartOverwritesTheValueAndTheProfileNameComesThrough) {
    HoldMainWindowClass();
    EXPECT_EQ(RunSecondStart({"New"}), 0);
    // The quotes are part of the one argument. The bytes C3 BC are UTF-8 for the single unit FC
    // expected below.
    EXPECT_EQ(RunSecondStart({"AutoSync \"Fr\xC3\xBCh morgens\""}), 0);

    std::u16string line;
    // There is one value and no queue of lines: both posts are still undispatched here, and the
    // value already holds the second line. A reader that handles the first message now would get
    // the later text.
    ASSERT_TRUE(ReadRelayedCommandLineValue(line));
    EXPECT_EQ(line, u"AutoSync \"Fr\xFCh morgens\"");
    EXPECT_EQ(ActionOfCommandLine(line).profileName, u"Fr\xFCh morgens");
    EXPECT_TRUE(test::WaitUntil([&] {
        _window.WaitAndDispatch(50);
        return _received.size() >= 2;
    }));
    // One post for each start, even though the first line was overwritten before it was read.
    EXPECT_EQ(_received.size(), 2u);
}

TEST_F(Relay, TheFirstStartRelaysNothingAndOnlyATextValueIsRead) {
    // The window class is not held here, so the relay finds no instance and must leave the
    // registry as it was.
    EXPECT_EQ(RunSecondStart({"Sync"}), 1);
    Platform::RegistryValue value;
    EXPECT_FALSE(StoredValue(value));
    std::u16string line = u"untouched";
    EXPECT_FALSE(ReadRelayedCommandLineValue(line));

    Win::SimpleKey key;
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
    // A number under the right name is refused, and the caller's string keeps its old content when
    // the read fails.
    ASSERT_TRUE(key.SetNumber(kCommandLineValue, 7));
    EXPECT_FALSE(ReadRelayedCommandLineValue(line));
    EXPECT_EQ(line, u"untouched");
}

TEST_F(Relay, WithoutARegistryNothingIsWrittenOrPostedAndTheStartStillEnds) {
    HoldMainWindowClass();
    std::string blocker = _environment.Folder().Narrow("not-a-folder");
    test::WriteWholeFile(blocker, "x");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returns. The variable must be set at this point.
    std::string registry = std::getenv("LARKVALE_REGISTRY");
    // A regular file stands where the path needs a folder, so the database cannot be opened or
    // made. The child inherits this setting.
    setenv("LARKVALE_REGISTRY", (blocker + "/registry.sqlite3").c_str(), 1);
    int exitCode = RunSecondStart({"Sync"});
    // Put back before the checks, so that StoredValue looks into the test's own registry again.
    setenv("LARKVALE_REGISTRY", registry.c_str(), 1);

    // The code is still 0: it tells that an instance was found, not that the value was written.
    EXPECT_EQ(exitCode, 0);
    // A post would be queued before the second start ended.
    EXPECT_EQ(_window.DispatchWaiting(), 0);
    EXPECT_TRUE(_received.empty());
    Platform::RegistryValue value;
    EXPECT_FALSE(StoredValue(value));
}

TEST_F(Relay, AnyUnitsInTheValueAreOnlyCompared) {
    Win::SimpleKey key;
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
    // Surrogates in the wrong order, 4000 quotes and an unclosed name must come back unit for
    // unit. None selects an action: the first lacks the word AutoSync, the second has no blank and
    // the third has one quote only.
    const std::u16string values[] = {u"\xDC00\xD800 \"\xFFFF\"", std::u16string(4000, u'"'),
                                     u"AutoSync \"\xDBFF"};
    for (const std::u16string& value : values) {
        ASSERT_TRUE(key.SetText(kCommandLineValue, value));
        std::u16string line;
        ASSERT_TRUE(ReadRelayedCommandLineValue(line));
        EXPECT_EQ(line, value);
        CommandLineAction action = ActionOfCommandLine(line);
        EXPECT_EQ(action.message, 0u);
        EXPECT_EQ(action.command, 0);
    }
}

}  // namespace
