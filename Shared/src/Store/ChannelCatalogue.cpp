/*
 * Joins the channels found on disk with the user's order, and keeps the two in step when channels
 * are added or deleted. Each command that touches the order holds its lock until it returns.
 * LoadCatalogue has to run first, as the other commands work on the order already in memory.
 */
#include "Shared/src/Store/ChannelCatalogue.h"

#include <map>
#include <mutex>

#include "Shared/src/Store/ChannelEnumerator.h"

namespace {

// The position of id in the order, or the order's size.
std::size_t PositionInOrder(const ChannelOrder& order, ChannelId id) {
    std::size_t pos = 0;
    while (pos < order.Size() && order[pos] != id)
        ++pos;
    return pos;
}

}  // namespace

void LoadCatalogue(KivDb& db, std::vector<CatalogueEntry>& entries, Win::ErrorHolder& err) {
    std::map<ChannelId, CatalogueEntry> present;
    std::vector<ChannelId> listed;
    for (ChannelEnumerator channel(db.DataFolder()); !channel.AtEnd(); channel.Next()) {
        listed.push_back(channel.Id());
        present[channel.Id()] = CatalogueEntry{channel.Id(), channel.Settings(), channel.DataSize()};
    }
    ChannelOrder& order = db.Order();
    // One lock spans the load, the reconcile and the reads below, so no other holder can change
    // the order between them.
    std::lock_guard<std::mutex> guard(order.Lock());
    order.Load();
    order.Reconcile(listed, err);
    if (err)
        return;
    // Emptied only after the reconcile succeeded, so a failure leaves the caller's entries as they
    // were.
    entries.clear();
    // The order must name only listed channels here: for any other identifier the map would supply
    // a default entry with id 0.
    for (std::size_t pos = 0; pos < order.Size(); ++pos)
        entries.push_back(present[order[pos]]);
}

bool NameExists(const std::vector<CatalogueEntry>& entries, const std::u16string& name) {
    for (const CatalogueEntry& entry : entries)
        if (entry.settings.Name() == name)
            return true;
    return false;
}

ChannelId AddChannel(KivDb& db, const ChannelInfo& settings, Win::ErrorHolder& err) {
    // Created with its not-synchronized flag at once: a second save could
    // fail while another process enumerates the store.
    ChannelInfo marked = settings;
    marked.SetFlags(kFlagNotSynchronized, FlagState::eOn);
    ChannelId id = db.CreateChannel(marked, err);
    if (err)
        return 0;
    ChannelOrder& order = db.Order();
    std::lock_guard<std::mutex> guard(order.Lock());
    order.Append(id, err);
    if (err)
        return 0;
    order.Save();
    return id;
}

void DeleteChannels(KivDb& db, const std::vector<ChannelId>& ids, Win::ErrorHolder& err) {
    ChannelOrder& order = db.Order();
    std::lock_guard<std::mutex> guard(order.Lock());
    for (ChannelId id : ids) {
        db.DeleteChannel(id, err);
        if (err)
            return;
        // Looked up anew for each channel, because a removal shifts the positions behind it. An
        // identifier that the order lacks yields its size and is skipped.
        std::size_t pos = PositionInOrder(order, id);
        if (pos < order.Size())
            order.Remove(pos);
    }
    order.Save();
}
