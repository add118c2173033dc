#pragma once
// The text of the profile file: one line per element, CR LF line ends,
// blanks for indentation, names in the 8-bit code page (NameEscape.h).
// Pure functions.

#include <string>

#include "Kiv/src/AutoSync/ProfileList.h"

inline constexpr char kProfileFileFirstLine[] = "<kiv-auto-sync-profiles>\r\n";
inline constexpr char kProfileFileLastLine[] = "</kiv-auto-sync-profiles>\r\n";

// One profile's lines, from "<kiv-auto-sync-profile>" to its end tag.
std::string ProfileText(const AutoSyncProfile& profile);
// The whole file: the first line, every profile, the last line.
std::string ProfileFileText(const ProfileList& list);
