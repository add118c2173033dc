#pragma once
// What the channel commands share: the store, the catalogue in the user's
// order, and channel identifiers from the command line.

#include <cstdint>
#include <vector>

#include "Shared/src/Store/ChannelCatalogue.h"
#include "tools/kivctl/Commands.h"

namespace kivctl {

// Answers eSuccess when db is usable, else reports its error.
int CheckStore(KivDb& db);
// Loads the catalogue into entries; reports a failure.
int LoadEntries(KivDb& db, std::vector<CatalogueEntry>& entries);
// Checks db and loads its catalogue into entries; reports the first failure.
int OpenCatalogue(KivDb& db, std::vector<CatalogueEntry>& entries);
// OpenCatalogue, then reads word as the identifier of one of its channels
// (reported as ChannelIdsOf does); on success id is that channel's.
int OpenChannel(KivDb& db, std::vector<CatalogueEntry>& entries, const std::string& word, ChannelId& id);
// The entry of id, or null.
const CatalogueEntry* FindEntry(const std::vector<CatalogueEntry>& entries, ChannelId id);
// Reads every word as a channel identifier of entries; reports the first
// that is no identifier (eUsage) or names no channel (eFailure).
int ChannelIdsOf(const Words& words, const std::vector<CatalogueEntry>& entries, std::vector<ChannelId>& ids);

}  // namespace kivctl

namespace kivctl {

enum class NameCheck { eRefuseDuplicate, eAllowDuplicate };

// Adds settings as a new channel (after refusing a name that entries
// already has, unless allowed) and appends it to entries. Reports a
// failure; on success id is the new channel's.
int AddToCatalogue(KivDb& db, std::vector<CatalogueEntry>& entries, const ChannelInfo& settings,
                   NameCheck check, ChannelId& id);

}  // namespace kivctl
