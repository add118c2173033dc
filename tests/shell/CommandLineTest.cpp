/*
 * Checks what ActionOfCommandLine makes of a command line: whether the window comes to the front,
 * which message and which command follow, and the profile name. Rows of WordCase run through
 * ExpectAction for the words that must match whole and for lines that must yield nothing. Lines
 * that begin with AutoSync match by prefix, so they have a table of their own, where the name is
 * also asked of AutoSyncProfileName directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/App/CommandLine.h"
#include "WinLib2/Text.h"

namespace {

struct WordCase {
    std::u16string line;
    bool bringToFront;
    unsigned message;
    int command;
};

// Leaves profileName uncompared, so a new row that expects one belongs in the AutoSync test.
void ExpectAction(const WordCase& c) {
    CommandLineAction action = ActionOfCommandLine(c.line);
    SCOPED_TRACE(Win::ToNarrow(c.line));
    EXPECT_EQ(action.bringToFront, c.bringToFront);
    EXPECT_EQ(action.message, c.message);
    EXPECT_EQ(action.command, c.command);
}

TEST(CommandLine, EachWordInAnyLetterCaseSelectsItsAction) {
    // No row sets both a message and a command. The rows with a message leave the window where it
    // is; Edit does nothing but bring it to the front.
    const WordCase cases[] = {
        {u"AppRunAfterSync", false, 1042, 0},
        {u"apprunaftersync", false, 1042, 0},
        {u"APPRUNAFTERSYNC", false, 1042, 0},
        {u"Browse", false, 1043, 0},
        {u"bROWSE", false, 1043, 0},
        {u"Sync", true, 0, 40001},
        {u"sync", true, 0, 40001},
        {u"SYNC", true, 0, 40001},
        {u"sYnC", true, 0, 40001},
        {u"Edit", true, 0, 0},
        {u"EDIT", true, 0, 0},
        {u"New", true, 0, 40002},
        {u"nEw", true, 0, 40002},
    };
    for (const WordCase& c : cases)
        ExpectAction(c);
}

TEST(CommandLine, NearMissesAndUnknownLinesDoNothing) {
    // A word must be the whole line, so one blank before or after spoils it. The last AutoSync row
    // has its blank and both quotes but an empty name, which counts as none. The length 5 keeps
    // the zero unit in the string, where a plain literal would end before it.
    const WordCase cases[] = {
        {u"", false, 0, 0},
        {u"Sync x", false, 0, 0},
        {u" Sync", false, 0, 0},
        {u"Sync ", false, 0, 0},
        {u"Syn", false, 0, 0},
        {u"Synchronize", false, 0, 0},
        {u"NewChannel", false, 0, 0},
        {u"Browse kiv:index", false, 0, 0},
        {u"AppRunAfterSyncNow", false, 0, 0},
        {u"AutoSyn", false, 0, 0},
        {u"AutoSync", false, 0, 0},
        {u"AutoSync Morning", false, 0, 0},
        {u"AutoSync \"Morning", false, 0, 0},
        {u"AutoSync\"Morning\"", false, 0, 0},
        {u"AutoSync \"\"", false, 0, 0},
        {std::u16string(u"Sync\0", 5), false, 0, 0},
        {u"\xD800Sync", false, 0, 0},
    };
    for (const WordCase& c : cases)
        ExpectAction(c);
}

TEST(CommandLine, AutoSyncIsAPrefixOfEightLettersAndCarriesTheQuotedProfileName) {
    // The name runs from the first quote after the blank to the next quote, and the rest is
    // ignored: x"first"second" gives first.
    struct {
        std::u16string line;
        std::u16string profile;
    } const cases[] = {
        {u"AutoSync \"Morning\"", u"Morning"},
        {u"autosync \"Morning run\"", u"Morning run"},
        {u"AUTOSYNCX \"a\"", u"a"},
        {u"AutoSyncX \"Evening\" more", u"Evening"},
        {u"AutoSync x\"first\"second\"", u"first"},
        {u"AutoSync  \"two blanks\"", u"two blanks"},
        {u"AutoSync \"\xE9t\xE9 \x263A\"", u"\xE9t\xE9 \x263A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Win::ToNarrow(c.line));
        CommandLineAction action = ActionOfCommandLine(c.line);
        EXPECT_TRUE(action.bringToFront);
        EXPECT_EQ(action.message, kMsgRunProfile);
        EXPECT_EQ(action.command, 0);
        EXPECT_EQ(action.profileName, c.profile);
        EXPECT_EQ(AutoSyncProfileName(c.line), c.profile);
    }
}

TEST(CommandLine, TheProfileNameNeedsABlankAndTwoQuotesAfterIt) {
    // The last line has two quotes, but they stand before its first blank, so no name is found.
    const std::u16string lines[] = {u"AutoSync", u"AutoSync\"a\"", u"AutoSync \"a", u"AutoSync a",
                                    u"\"a\" b"};
    for (const std::u16string& line : lines)
        EXPECT_EQ(AutoSyncProfileName(line), u"") << Win::ToNarrow(line);
    // The blank that counts is the first one, wherever the quotes stand.
    EXPECT_EQ(AutoSyncProfileName(u"\"x\" \"y\""), u"y");
}

}  // namespace
