/*
 * Changes the user's channel order and saves it: one channel moved up or down, or the whole order
 * sorted or reversed. Each command checks its words before it opens the catalogue, then takes the
 * order's lock, changes the order and calls Save. The lock is held until the function returns, so
 * it covers both the change and the save.
 */
#include <mutex>

#include "Shared/src/Store/ChannelSort.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/Store.h"

namespace kivctl {
namespace {

enum class Direction { eUp, eDown };

int MoveChannel(const char* command, const Words& words, Direction direction) {
    if (words.size() != 1)
        return ShowUsage(command);
    KivDb db;
    std::vector<CatalogueEntry> entries;
    ChannelId id = 0;
    if (int code = OpenChannel(db, entries, words[0], id))
        return code;
    ChannelOrder& order = db.Order();
    // Declared after db, so the lock is released before db is destroyed.
    std::lock_guard<std::mutex> guard(order.Lock());
    // The moves take a position, not an identifier, so the channel's place is searched for first.
    for (std::size_t pos = 0; pos < order.Size(); ++pos) {
        if (order[pos] != id)
            continue;
        if (direction == Direction::eUp)
            order.MoveUp(pos);
        else
            order.MoveDown(pos);
        order.Save();
        // Going on after a move down could meet the same id at a later position and move it again.
        break;
    }
    return eSuccess;
}

}  // namespace

int RunMoveUp(const Words& words) {
    return MoveChannel("move-up", words, Direction::eUp);
}

int RunMoveDown(const Words& words) {
    return MoveChannel("move-down", words, Direction::eDown);
}

// kivctl sort name|size|age
int RunSort(const Words& words) {
    if (words.size() != 1)
        return ShowUsage("sort");
    ChannelSortKey key;
    if (words[0] == "name")
        key = ChannelSortKey::eName;
    else if (words[0] == "size")
        key = ChannelSortKey::eSize;
    else if (words[0] == "age")
        key = ChannelSortKey::eAge;
    else
        return ShowUsage("sort");
    KivDb db;
    std::vector<CatalogueEntry> entries;
    if (int code = OpenCatalogue(db, entries))
        return code;
    ChannelOrder& order = db.Order();
    std::lock_guard<std::mutex> guard(order.Lock());
    Win::ErrorHolder err;
    SortChannelOrder(order, entries, key, SystemTime::Now(), err);
    // Returning before Save keeps the result of a failed sort from being saved.
    if (err)
        return ReportError("Failed to sort the channels", err);
    order.Save();
    return eSuccess;
}

// kivctl reverse
int RunReverse(const Words& words) {
    if (!words.empty())
        return ShowUsage("reverse");
    KivDb db;
    std::vector<CatalogueEntry> entries;
    if (int code = OpenCatalogue(db, entries))
        return code;
    ChannelOrder& order = db.Order();
    std::lock_guard<std::mutex> guard(order.Lock());
    order.Reverse();
    order.Save();
    return eSuccess;
}

}  // namespace kivctl
