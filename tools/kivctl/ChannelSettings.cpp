/*
 * Moves channel settings between the catalogue and text files. Export looks up one channel and
 * writes its settings to a file or standard output. Import opens the catalogue once, then reads
 * and adds the files in the order given, remembering a failure without stopping.
 */
#include <cstdio>

#include "Shared/src/Channel/ChannelText.h"
#include "Shared/src/Channel/ChannelTextFile.h"
#include "WinLib2/Text.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/Store.h"

namespace kivctl {

// kivctl export-settings ID FILE: the channel's settings file; "-" writes
// it to standard output.
int RunExportSettings(const Words& words) {
    if (words.size() != 2 || words[1].empty())
        return ShowUsage("export-settings");
    KivDb db;
    std::vector<CatalogueEntry> entries;
    ChannelId id = 0;
    if (int code = OpenChannel(db, entries, words[0], id))
        return code;
    const ChannelInfo& settings = FindEntry(entries, id)->settings;
    if (words[1] == "-") {
        std::string text = ChannelTextOf(settings);
        // Written by length and with nothing added, so the output holds just the settings text.
        std::fwrite(text.data(), 1, text.size(), stdout);
        return eSuccess;
    }
    Win::ErrorHolder err;
    WriteChannelTextFile(settings, Win::ToWide(words[1]), err);
    return err ? ReportError("Failed to export channel settings", err) : eSuccess;
}

// kivctl import [--force] FILE...: each file into fresh defaults, added as a
// new channel; a failed file is reported and the others still imported.
int RunImport(const Words& words) {
    NameCheck check = NameCheck::eRefuseDuplicate;
    Words paths;
    for (const std::string& word : words) {
        // The option counts wherever it stands and applies to all the files, including those named
        // before it.
        if (word == "--force")
            check = NameCheck::eAllowDuplicate;
        else
            paths.push_back(word);
    }
    if (paths.empty())
        return ShowUsage("import");
    KivDb db;
    std::vector<CatalogueEntry> entries;
    if (int code = OpenCatalogue(db, entries))
        return code;
    int result = eSuccess;
    for (const std::string& path : paths) {
        // Made anew for each file, so no setting read from one file carries over into the next.
        ChannelInfo settings;
        Win::ErrorHolder err;
        ReadChannelTextFile(Win::ToWide(path), settings, err);
        if (err) {
            // Later successes do not reset result, so one bad file among several still makes the
            // exit code a failure.
            result = ReportError(path, err);
            continue;
        }
        ChannelId id = 0;
        if (AddToCatalogue(db, entries, settings, check, id) != eSuccess) {
            result = eFailure;
            continue;
        }
        // Each line pairs the new identifier with its file, since failed files leave gaps in the
        // output.
        std::printf("%s\t%s\n", Win::ToNarrow(ChannelIdText(id)).c_str(), path.c_str());
    }
    if (result != eSuccess)
        ReportMessage("Failed to import some channels");
    return result;
}

}  // namespace kivctl
