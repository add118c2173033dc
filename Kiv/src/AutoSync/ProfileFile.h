#pragma once
// The profile file "autosync.dat" and its backup "autosync.bak", kept in the
// folder of the registry database (Platform/Registry/RegistryLocation.h).
// Names are written in the 8-bit code page with "&" as "&amp;" and "<" as
// "&lt;"; the reader turns those two back and keeps every other "&". Called
// on one thread at a time.

#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "Kiv/src/AutoSync/ProfileList.h"

std::u16string ProfileFilePath();
std::u16string ProfileBackupPath();

// Writes list as the file, the previous file kept as the backup. On failure
// err holds the open, write or flush error and the previous file is back in
// place.
void SaveProfiles(const ProfileList& list, Win::ErrorHolder& err);

// The profiles of the file: none when there is no file or it is not a
// profile file. Damaged or unusable profiles are left out. On failure
// (the file cannot be opened, or out of memory) err holds the error and
// list is empty. The file is never changed.
void LoadProfiles(ProfileList& list, Win::ErrorHolder& err);

// The file's exact text for list.
std::string ProfileFileText(const ProfileList& list);
// The profiles that LoadProfiles finds in a file holding bytes.
ProfileList ProfilesFromText(std::string_view bytes);
