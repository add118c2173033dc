/*
 * Turns a command line into a value that says what to post, without posting anything itself. The
 * fixed words are looked up first as whole lines; what is left is tried as an "AutoSync" line,
 * which also needs a profile name.
 */
#include "Kiv/src/App/CommandLine.h"

#include "Kiv/src/App/CommandIds.h"
#include "WinLib2/Text.h"

namespace {

constexpr std::u16string_view kAutoSync = u"AutoSync";

struct Word {
    std::u16string_view text;
    CommandLineAction action;
};

// Each action lists bringToFront, message, command and profile name in that order. "Edit" has
// neither message nor command: it only brings the window to the front.
const Word kWords[] = {
    {u"AppRunAfterSync", {false, kMsgSyncAfterActiveSync, 0, {}}},
    {u"Browse", {false, kMsgOpenIndex, 0, {}}},
    {u"Sync", {true, 0, kCmdSynchronize, {}}},
    {u"Edit", {true, 0, 0, {}}},
    {u"New", {true, 0, kCmdNewChannel, {}}},
};

bool BeginsWithAutoSync(std::u16string_view line) {
    return line.size() >= kAutoSync.size() && Win::EqualNoCase(line.substr(0, kAutoSync.size()), kAutoSync);
}

}  // namespace

CommandLineAction ActionOfCommandLine(std::u16string_view line) {
    for (const Word& word : kWords) {
        if (Win::EqualNoCase(line, word.text))
            return word.action;
    }
    if (!BeginsWithAutoSync(line))
        return {};
    std::u16string name = AutoSyncProfileName(line);
    if (name.empty())
        return {};
    return {true, kMsgRunProfile, 0, name};
}

// For AutoSync "My Profile" the blank is at 8 and the quotes at 9 and 20, so 10 characters from
// position 10 are taken. An empty pair of quotes gives an empty name, which ActionOfCommandLine
// treats like a missing one.
std::u16string AutoSyncProfileName(std::u16string_view line) {
    std::size_t blank = line.find(u' ');
    if (blank == std::u16string_view::npos)
        return {};
    std::size_t open = line.find(u'"', blank + 1);
    if (open == std::u16string_view::npos)
        return {};
    std::size_t close = line.find(u'"', open + 1);
    if (close == std::u16string_view::npos)
        return {};
    return std::u16string(line.substr(open + 1, close - open - 1));
}
