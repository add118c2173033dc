#pragma once
// What "kivctl sync --profile NAME" runs: a schedule profile's channels, as
// its notification's start of Kiv runs them.

#include <string>
#include <vector>

#include "Shared/src/Store/KivDb.h"

namespace kivctl {

// Finds the profile named name (exact case) in the profile file, replaces
// its pending runs by one at its next run after now, and appends its
// channels that exist in db to channels, in the profile's order. Reports a
// failure, and a name that no profile has.
int TakeProfileRun(KivDb& db, const std::u16string& name, std::vector<ChannelId>& channels);

}  // namespace kivctl
