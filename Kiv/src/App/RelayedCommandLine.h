#pragma once
// The hand-over of a command line from a second start of Kiv to the running
// one: the value "Command Line" (REG_SZ) under HKEY_LOCAL_MACHINE
// Software\Brindle\Kiv, then message 1040 posted to the main window's
// class. The value is left in place after reading; a later relay
// overwrites it. Thread-safe (the registry and the posting are).

#include <string>

// The class of Kiv's main window, by which other programs find it.
inline constexpr const char16_t* kMainWindowClass = u"KivClass";
inline constexpr const char16_t* kCommandLineValue = u"Command Line";

// No when no window of the main class exists: this start is the first.
// Otherwise writes commandLine (empty included) to "Command Line", posts
// 1040 to the running window, and answers yes: the program ends with 0.
// When the key cannot be created or opened nothing is written or posted; a
// failed write or post is silent too.
bool RelayToRunningInstance(const std::u16string& commandLine);

// Reads "Command Line" into line; no (line unchanged) when the key or the
// value is missing or is no text.
bool ReadRelayedCommandLineValue(std::u16string& line);
