/*
 * Gathers channel ids in the caller's list and then prepares them for a run. The List functions
 * append without clearing the list first, so earlier entries stay in front. Choices that depend on
 * a channel's settings go through ListChannels with a test, while checked rows and profiles start
 * from ids handed in. InChannelOrder comes last, sorting the list and copying it into the vector a
 * run takes.
 */
#include "Kiv/src/SyncDialogs/SyncLists.h"

#include <algorithm>
#include <mutex>

#include "Kiv/src/Sync/SyncChannelList.h"
#include "Shared/src/Channel/ExpireInfo.h"
#include "Shared/src/Store/ChannelEnumerator.h"
#include "Shared/src/Store/ChannelOrder.h"
#include "Shared/src/Store/KivDb.h"

namespace {

// take sees the settings of the channel the enumerator stands on and decides whether its id is
// appended.
template <class Take>
void ListChannels(KivDb& db, Take take, Win::Vector<ChannelId>& list, Win::ErrorHolder& err) {
    for (ChannelEnumerator channels(db.DataFolder()); !channels.AtEnd(); channels.Next()) {
        if (!take(channels.Settings()))
            continue;
        list.Append(channels.Id(), err);
        if (err)
            return;
    }
}

void AppendAll(const std::vector<ChannelId>& ids, Win::Vector<ChannelId>& list, Win::ErrorHolder& err) {
    for (ChannelId id : ids) {
        list.Append(id, err);
        if (err)
            return;
    }
}

}  // namespace

bool IsTakenAfterActiveSync(const ChannelInfo& channel, const SystemTime& now) {
    // A channel of kind ActiveSync is taken without asking whether it is due.
    return channel.Expires().Kind() == ExpireKind::eActiveSync || IsDue(channel, now);
}

void ListDueChannels(KivDb& db, const SystemTime& now, Win::Vector<ChannelId>& list, Win::ErrorHolder& err) {
    ListChannels(
        db, [&now](const ChannelInfo& channel) { return IsDue(channel, now); }, list, err);
}

void ListAfterActiveSync(KivDb& db, const SystemTime& now, Win::Vector<ChannelId>& list,
                         Win::ErrorHolder& err) {
    ListChannels(
        db, [&now](const ChannelInfo& channel) { return IsTakenAfterActiveSync(channel, now); }, list, err);
}

void ListChosenChannels(KivDb& db, ChannelChoice choice, const std::vector<ChannelId>& checked,
                        const SystemTime& now, Win::Vector<ChannelId>& list, Win::ErrorHolder& err) {
    // The checked ids are appended as given, without a look into the store.
    switch (choice) {
        case ChannelChoice::eDue:
            ListDueChannels(db, now, list, err);
            return;
        case ChannelChoice::eChecked:
            AppendAll(checked, list, err);
            return;
        case ChannelChoice::eAll:
            AppendAllChannels(db, list, err);
            return;
    }
}

void ListProfileChannels(const std::vector<ChannelId>& profile, const std::vector<ChannelId>& rows,
                         Win::Vector<ChannelId>& list, Win::ErrorHolder& err) {
    // Looping over the profile on the outside keeps its order: profile {7, 3, 9} with rows {3, 7}
    // gives 7, 3. An id that occurs twice in the profile is appended twice.
    for (ChannelId id : profile) {
        if (std::find(rows.begin(), rows.end(), id) == rows.end())
            continue;
        list.Append(id, err);
        if (err)
            return;
    }
}

std::vector<ChannelId> InChannelOrder(ChannelOrder& order, Win::Vector<ChannelId>& list) {
    {
        // The inner block releases the lock before the copy is made. The sort works in place, so
        // the caller's list is left sorted too.
        std::lock_guard<std::mutex> guard(order.Lock());
        SortIntoOrder(order, list);
    }
    return std::vector<ChannelId>(list.begin(), list.end());
}
