#pragma once
// One profile through the wizard until its name is free: page I, then page
// II, and after a name that another profile has, the conflict message and
// both pages again with the entries kept. User-interface thread only.

#include <string_view>

#include "Kiv/src/AutoSync/ProfileList.h"
#include "WinLib2/Window/Dow.h"

// The texts of a name conflict: the message ("%1" stands for the name)
// and its caption.
struct NameConflict {
    std::u16string_view text;
    std::u16string_view caption;
};

inline constexpr NameConflict kNewProfileConflict{
    u"A profile with name '%1' already exists.\n\nPlease specify another name.", u"New Profile"};
inline constexpr NameConflict kEditProfileConflict{
    u"The name '%1' is already used by another profile.\n\nPlease specify another name.", u"Edit Profile"};

// Runs the pages on profile, owned by owner, until its name is held by no
// profile of list other than the one at own (kNoProfile for a new one).
// Yes with profile as finished; no when a page was cancelled (profile then
// holds the entries of the rounds before, to be dropped by the caller).
bool RunProfileRounds(Win::Dow owner, AutoSyncProfile& profile, const ProfileList& list, std::size_t own,
                      const NameConflict& conflict);
