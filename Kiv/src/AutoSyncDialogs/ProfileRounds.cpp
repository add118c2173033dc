#include "Kiv/src/AutoSyncDialogs/ProfileRounds.h"

#include "Base/TextTemplate.h"
#include "Kiv/src/AutoSyncDialogs/ProfileBoxes.h"
#include "Kiv/src/AutoSyncDialogs/ProfilePageOne.h"
#include "Kiv/src/AutoSyncDialogs/ProfilePageTwo.h"

namespace {

bool IsNameTaken(const AutoSyncProfile& profile, const ProfileList& list, std::size_t own) {
    if (own == kNoProfile)
        return FindProfile(list, profile.name) != kNoProfile;
    return FindProfileElsewhere(list, profile.name, own) != kNoProfile;
}

}  // namespace

bool RunProfileRounds(Win::Dow owner, AutoSyncProfile& profile, const ProfileList& list, std::size_t own,
                      const NameConflict& conflict) {
    for (;;) {
        if (!EditProfilePageI(owner, profile) || !EditProfilePageII(owner, profile))
            return false;
        if (!IsNameTaken(profile, list, own))
            return true;
        ShowProfileMessage(owner, Win::FillTemplate(conflict.text, {profile.name}), conflict.caption);
    }
}
