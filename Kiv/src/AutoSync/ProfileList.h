#pragma once
// The profiles in file order, and the operations the dialogs and the runs
// use on them. Names are compared with exact length and characters.

#include <cstddef>
#include <string_view>
#include <vector>

#include "Kiv/src/AutoSync/AutoSyncProfile.h"

using ProfileList = std::vector<AutoSyncProfile>;

// What the find operations answer when no profile has the name.
inline constexpr std::size_t kNoProfile = static_cast<std::size_t>(-1);

// Appends profile and answers its index.
std::size_t AppendProfile(ProfileList& list, AutoSyncProfile profile);
// Removes the profile at index (which must exist) and hands it back.
AutoSyncProfile RemoveProfileAt(ProfileList& list, std::size_t index);
// The index of the first profile named name, or kNoProfile.
std::size_t FindProfile(const ProfileList& list, std::u16string_view name);
// The same, passing over the profile at skipped (a dialog's own profile).
std::size_t FindProfileElsewhere(const ProfileList& list, std::u16string_view name, std::size_t skipped);
