// kivctl sync [--due | --all | ID...] [--images on|off] [--files on|off] [--connections N] | --profile NAME

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Kiv/src/Sync/SyncChannelList.h"
#include "Kiv/src/Sync/SynchronizationRun.h"
#include "Platform/Process/InterruptSignal.h"
#include "Platform/Terminal/Terminal.h"
#include "Shared/src/Channel/ChannelId.h"
#include "Shared/src/Store/KivDb.h"
#include "WinLib2/Text.h"
#include "tools/kivctl/ChannelIdText.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/ProfileRun.h"
#include "tools/kivctl/Store.h"
#include "tools/kivctl/SyncDisplay.h"

namespace kivctl {
namespace {

// About the longest time a first Ctrl-C waits before RunWatchingInterrupts acts on it.
constexpr std::chrono::milliseconds kInterruptPoll{100};

struct SyncArguments {
    SyncOptions options;
    Words givenWords;  // the identifiers as typed
    // For typed identifiers, filled from givenWords by FindGivenChannels once the store is open,
    // because only then can they be looked up.
    std::vector<ChannelId> given;
    // A schedule profile's run: its channels are the given ones, even none.
    std::uint32_t connections = 0;  // 0: as the registry says
    bool profileRun = false;
    std::u16string profile;
};

bool ParseOverride(const std::string& word, std::uint32_t& override) {
    if (word == "on")
        override = kOptionOn;
    else if (word == "off")
        override = kOptionOff;
    else
        return false;
    return true;
}

// A whole number from 1 on, in decimal digits.
bool ParseConnections(const std::string& word, std::uint32_t& connections) {
    // Nine digits at most keep the value below 1000000000, so stoul cannot throw and the cast to
    // 32 bits loses nothing.
    if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    connections = static_cast<std::uint32_t>(std::stoul(word));
    // 0 is refused because in SyncArguments it stands for no choice; "000" gets as far as this
    // line and is refused too.
    return connections != 0;
}

// Reads the words from left to right into arguments and answers false at the first that does not
// fit. Only one way of choosing channels is accepted, --due, --all or a list of identifiers, while
// --images, --files and --connections may stand before, between or after them. If one of these
// three is repeated, the last value counts.
bool ParseSyncArguments(const Words& words, SyncArguments& arguments) {
    // --profile has to be the first word, with exactly one non-empty name after it, so no other
    // option can be combined with it.
    if (!words.empty() && words[0] == "--profile") {
        arguments.profileRun = true;
        arguments.profile = Win::ToWide(words.size() == 2 ? words[1] : "");
        return words.size() == 2 && !arguments.profile.empty();
    }
    bool chosen = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        ChannelId id = 0;
        if ((word == "--images" || word == "--files") && i + 1 < words.size()) {
            if (!ParseOverride(words[++i],
                               word == "--images" ? arguments.options.images : arguments.options.files))
                return false;
        } else if (word == "--connections" && i + 1 < words.size()) {
            if (!ParseConnections(words[++i], arguments.connections))
                return false;
        } else if ((word == "--due" || word == "--all") && !chosen) {
            arguments.options.choice = word == "--due" ? ChannelChoice::eDue : ChannelChoice::eAll;
            chosen = true;
        } else if (ParseChannelIdText(word, id) && (!chosen || !arguments.givenWords.empty())) {
            arguments.givenWords.push_back(word);
            chosen = true;
        } else {
            return false;
        }
    }
    return true;
}

// The channels given by identifier, each of which must exist.
int FindGivenChannels(KivDb& db, SyncArguments& arguments) {
    // A profile run has no typed words, so it returns here and arguments.given stays as it is.
    if (arguments.givenWords.empty())
        return eSuccess;
    std::vector<CatalogueEntry> entries;
    if (int code = LoadEntries(db, entries))
        return code;
    return ChannelIdsOf(arguments.givenWords, entries, arguments.given);
}

// The channels of the run, in the user's channel order.
void BuildChannelList(KivDb& db, const SyncArguments& arguments, std::vector<ChannelId>& channels,
                      Win::ErrorHolder& err) {
    Win::Vector<ChannelId> list;
    // Testing profileRun as well keeps a profile without channels an empty list; otherwise it
    // would fall through to the due channels or to all of them.
    if (!arguments.given.empty() || arguments.profileRun) {
        for (ChannelId id : arguments.given)
            list.Append(id, err);
    } else if (arguments.options.choice == ChannelChoice::eAll) {
        AppendAllChannels(db, list, err);
    } else {
        AppendDueChannels(db, list, err);
    }
    if (err)
        return;
    {
        // The lock covers loading, reconciling and sorting together, so that no other holder of it
        // can change the order halfway.
        std::lock_guard<std::mutex> guard(db.Order().Lock());
        db.Order().Load();
        db.ReconcileOrder(err);
        SortIntoOrder(db.Order(), list);
    }
    channels.assign(list.begin(), list.end());
}

// Runs on a thread of its own while this one watches for Ctrl-C: the first
// asks to skip all remaining channels, the second ends the process.
void RunWatchingInterrupts(SynchronizationRun& run, SyncDisplay& display) {
    Platform::CatchInterrupts();
    // The thread uses run by reference, so this function must not return before the join below.
    std::thread synchronization([&run] { run.Run(); });
    bool skipped = false;
    while (!display.WaitForEnd(kInterruptPoll)) {
        if (!skipped && Platform::InterruptCount() > 0) {
            skipped = true;
            run.RequestSkip(SkipChoice::eSkipAll);
        }
    }
    synchronization.join();
}

// Puts a text of several lines on one: "a\r\nb" becomes "a b", because \n adds no second space
// after the one from \r. Line breaks at the start are dropped.
std::string OneLine(const char16_t* text) {
    std::string line = Win::ToNarrow(text);
    std::string joined;
    for (char c : line) {
        if (c == '\n' || c == '\r') {
            if (!joined.empty() && joined.back() != ' ')
                joined += ' ';
        } else {
            joined += c;
        }
    }
    return joined;
}

// One failed channel is enough for eFailure, but the lines of the channels after it are still
// printed.
int PrintResults(const SynchronizationRun& run) {
    int code = eSuccess;
    for (std::size_t i = 0; i < run.Count(); ++i) {
        const Win::ErrorHolder& result = run.Result(i);
        std::string outcome = result ? OneLine(result.Text()) : "ok";
        std::printf("%s  %s  %s\n", Win::ToNarrow(ChannelIdText(run.Id(i))).c_str(),
                    Win::ToNarrow(run.Channel(i).Name()).c_str(), outcome.c_str());
        if (result)
            code = eFailure;
    }
    return code;
}

}  // namespace

int RunSync(const Words& words) {
    SyncArguments arguments;
    if (!ParseSyncArguments(words, arguments))
        return ShowUsage("sync");
    KivDb db;
    if (db.ConstructionError())
        return ReportError("kivctl sync", db.ConstructionError());
    if (arguments.profileRun)
        if (int code = TakeProfileRun(db, arguments.profile, arguments.given))
            return code;
    if (int code = FindGivenChannels(db, arguments))
        return code;
    RunRequest request;
    request.db = &db;
    request.images = arguments.options.images;
    request.files = arguments.options.files;
    request.connections = arguments.connections;
    Win::ErrorHolder err;
    BuildChannelList(db, arguments, request.channels, err);
    if (err)
        return ReportError("Failed to build channel list", err);
    if (request.channels.empty()) {
        std::printf("No channel to synchronize.\n");
        return eSuccess;
    }
    // The run reports to display, so display is declared first and destroyed last.
    SyncDisplay display(Platform::IsTerminal(Platform::StandardStream::eOutput) ? DisplayMode::eLive
                                                                                : DisplayMode::eLines);
    SynchronizationRun run(std::move(request), display);
    run.LoadChannels(err);
    if (err)
        return ReportError("kivctl sync", err);
    // The labels must be in place before the run starts, since ChannelLabel indexes them without a
    // check.
    display.ShowChannelsOf(run);
    RunWatchingInterrupts(run, display);
    // The synchronization thread has been joined by now, so this and PrintResults have the run to
    // themselves.
    run.RecordChannelStates();
    return PrintResults(run);
}

}  // namespace kivctl
