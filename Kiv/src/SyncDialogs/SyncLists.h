#pragma once
// The lists of channels that the synchronization commands run: the
// Synchronize button's choice (due, checked or all), the run after
// ActiveSync and a schedule profile's, each put into the user's channel
// order for the run. Lists are built in a growable array: on failure err
// holds "Vector: out of memory" and the list holds what was appended
// before. The store must be live; the caller's thread.

#include <vector>

#include "Base/Exception.h"
#include "Kiv/src/Sync/SyncOptions.h"
#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Channel/ChannelId.h"
#include "Shared/src/Channel/SystemTime.h"
#include "Templates/Vector.h"

class ChannelOrder;
class KivDb;

// Whether the run after ActiveSync takes channel at now (local time): its
// rule is of kind ActiveSync, or it is due.
bool IsTakenAfterActiveSync(const ChannelInfo& channel, const SystemTime& now);

// Every channel of the store due at now, in enumeration order.
void ListDueChannels(KivDb& db, const SystemTime& now, Win::Vector<ChannelId>& list, Win::ErrorHolder& err);
// Every channel that the run after ActiveSync takes at now, in enumeration order.
void ListAfterActiveSync(KivDb& db, const SystemTime& now, Win::Vector<ChannelId>& list,
                         Win::ErrorHolder& err);
// The Synchronize button's list: the channels due at now, checked (the
// checked rows' identifiers, in list order), or every channel of the store.
void ListChosenChannels(KivDb& db, ChannelChoice choice, const std::vector<ChannelId>& checked,
                        const SystemTime& now, Win::Vector<ChannelId>& list, Win::ErrorHolder& err);
// A schedule profile's channels, in the profile's order, that a row of the
// channel list carries (rows: the rows' identifiers); the others no longer
// exist.
void ListProfileChannels(const std::vector<ChannelId>& profile, const std::vector<ChannelId>& rows,
                         Win::Vector<ChannelId>& list, Win::ErrorHolder& err);

// The list sorted into order, under the order's lock, as the run takes it.
std::vector<ChannelId> InChannelOrder(ChannelOrder& order, Win::Vector<ChannelId>& list);
