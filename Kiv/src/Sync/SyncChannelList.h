#pragma once
// The list of channels a synchronization command runs: every due channel,
// every channel, or given ones, put into the user's channel order. Called on
// the command's thread; the store must be live.

#include "Base/Exception.h"
#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Channel/ChannelId.h"
#include "Shared/src/Store/ChannelOrder.h"
#include "Shared/src/Channel/SystemTime.h"
#include "Templates/Vector.h"

class KivDb;

// Whether channel is due at now (local time): never synchronized, or expired by its rule.
bool IsDue(const ChannelInfo& channel, const SystemTime& now);

// Appends every due channel of the store, in enumeration order, judged at
// one local time taken before the enumeration. On failure err holds
// "Vector: out of memory" and list holds what was appended before.
void AppendDueChannels(KivDb& db, Win::Vector<ChannelId>& list, Win::ErrorHolder& err);
// Appends every channel of the store, in enumeration order; failure as above.
void AppendAllChannels(KivDb& db, Win::Vector<ChannelId>& list, Win::ErrorHolder& err);

// Sorts list into order with a quicksort around random pivots whose test is
// the order's precedence; the caller holds the order's lock.
void SortIntoOrder(const ChannelOrder& order, Win::Vector<ChannelId>& list);
