/*
 * Adds, removes and finds profiles in the vector by index, with one linear search behind both find
 * functions.
 */
#include "Kiv/src/AutoSync/ProfileList.h"

#include <utility>

#include "Platform/Base/Assert.h"

std::size_t AppendProfile(ProfileList& list, AutoSyncProfile profile) {
    list.push_back(std::move(profile));
    return list.size() - 1;
}

AutoSyncProfile RemoveProfileAt(ProfileList& list, std::size_t index) {
    Assert(index < list.size());
    // Moved out before the erase, which shifts later profiles down by one, so indexes kept for
    // those are then out of date.
    AutoSyncProfile removed = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

std::size_t FindProfile(const ProfileList& list, std::u16string_view name) {
    // kNoProfile is the largest std::size_t and matches no index, so nothing is passed over.
    return FindProfileElsewhere(list, name, kNoProfile);
}

std::size_t FindProfileElsewhere(const ProfileList& list, std::u16string_view name, std::size_t skipped) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != skipped && list[i].name == name)
            return i;
    }
    return kNoProfile;
}
