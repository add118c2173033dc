#pragma once
// The expiry dialog (resource 105): four boxes that act as one group of
// radio buttons (an interval since the last sync, days of the week at a
// time, after ActiveSync, never) with the interval's and the days' edits.
// User-interface thread only.

#include <array>

#include "Shared/src/Channel/ExpireInfo.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Dow.h"

inline constexpr int kExpiryDialogId = 105;
inline constexpr int kNeverBoxId = 1002;
inline constexpr int kActiveSyncBoxId = 1003;
inline constexpr int kIntervalBoxId = 1004;
inline constexpr int kWeekBoxId = 1045;
inline constexpr int kIntervalDaysId = 1005;
inline constexpr int kIntervalHoursId = 1006;
inline constexpr int kIntervalMinutesId = 1007;

// The box, hour edit and minute edit of each day, Sunday first.
struct DayControlIds {
    int box;
    int hour;
    int minute;
};
inline constexpr std::array<DayControlIds, 7> kDayControlIds{{{1023, 1030, 1032},
                                                              {1024, 1033, 1034},
                                                              {1029, 1035, 1036},
                                                              {1025, 1037, 1038},
                                                              {1026, 1039, 1040},
                                                              {1028, 1041, 1042},
                                                              {1027, 1043, 1044}}};

// Runs the dialog modally, owned by owner, on rule; yes (OK) with the rule
// chosen in rule, no with rule unchanged. A checked day with a bad time
// keeps the dialog open with a message box owned by it.
bool AskExpiryRule(Win::Dow owner, ExpireInfo& rule);

// The dialog's template: its controls in dialog units.
Win::DialogTemplate ExpiryTemplate();
