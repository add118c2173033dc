#pragma once
// The words of Kiv's command line and what each asks the main window to do.
// The whole line is compared, letter case ignored, with "AppRunAfterSync",
// "Browse", "Sync", "Edit", "New" in that order; only "AutoSync" is a
// prefix (the line's first 8 characters). Any text is accepted: it is only
// compared. Values only; thread-safe.

#include <string>
#include <string_view>

struct CommandLineAction {
    bool bringToFront = false;
    // The private message to post to the main window; 0 for none.
    unsigned message = 0;
    // The command to post as WM_COMMAND; 0 for none.
    int command = 0;
    // The schedule profile that an "AutoSync" line names; empty otherwise.
    std::u16string profileName;
};

// What line asks for; nothing at all for an unknown line, an empty one, and
// an "AutoSync" line without a quoted profile name.
CommandLineAction ActionOfCommandLine(std::u16string_view line);

// The text between the first two double quotes after the first blank; empty
// without a blank or with fewer than two quotes after it.
std::u16string AutoSyncProfileName(std::u16string_view line);
