#pragma once
// The profile file "autosync.dat" and its backup "autosync.bak", kept in the
// folder of the registry database (Platform/Registry/RegistryLocation.h),
// so that a test's LARKVALE_REGISTRY keeps them in its folder. Text and
// escape in ProfileWriter.h and NameEscape.h. Called on one thread at a
// time.

#include <string>

#include "Base/Exception.h"
#include "Kiv/src/AutoSync/ProfileList.h"
#include "Kiv/src/AutoSync/ProfileReader.h"
#include "Kiv/src/AutoSync/ProfileWriter.h"

std::u16string ProfileFilePath();
std::u16string ProfileBackupPath();

// Writes list as the file, the previous file kept as the backup. On failure
// err holds the open, write or flush error and the previous file is back in
// place.
void SaveProfiles(const ProfileList& list, Win::ErrorHolder& err);

// The profiles of the file: none when there is no file or it is not a
// profile file; damaged or unusable profiles are left out. On failure (the
// file cannot be opened) err holds the open error and list is empty. The
// file is never changed.
void LoadProfiles(ProfileList& list, Win::ErrorHolder& err);
