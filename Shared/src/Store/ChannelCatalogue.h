#pragma once
// The catalogue as the user's commands see it: every channel of the store
// with its settings and size, in the user's order, and the commands that
// change it together with the order (adding, deleting). Kiv's main window
// and kivctl share these rules. Use on one thread; the order's lock is
// taken inside.

#include <cstdint>
#include <vector>

#include "Shared/src/Store/KivDb.h"

struct CatalogueEntry {
    ChannelId id = 0;
    ChannelInfo settings;
    std::uint32_t dataSize = 0;
};

// Loads the saved order, enumerates the channels of the data folder in the
// order the file system lists them and reconciles the order with them (the
// reconciled order is not saved). On success entries holds the channels in
// the order's sequence. On failure err holds "Vector: out of memory".
void LoadCatalogue(KivDb& db, std::vector<CatalogueEntry>& entries, Win::ErrorHolder& err);

// Whether a channel of entries has exactly this name (letter case counts).
bool NameExists(const std::vector<CatalogueEntry>& entries, const std::u16string& name);

// Adds a channel: creates it in the store with its not-synchronized flag
// set, appends it to the order and saves the order. The
// order must have been loaded (LoadCatalogue). On success the new
// identifier; on failure 0 and err holds the first error.
ChannelId AddChannel(KivDb& db, const ChannelInfo& settings, Win::ErrorHolder& err);

// Deletes the channels in turn, each with its order entry; stops at the
// first failure, which err then holds. When all succeeded the order is saved.
void DeleteChannels(KivDb& db, const std::vector<ChannelId>& ids, Win::ErrorHolder& err);
