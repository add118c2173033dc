/*
 * Opens the channel store for the commands and turns typed identifiers into channels; the steps
 * that can fail print the reason and answer an exit code. Success has to be zero, because callers
 * stop on any other code. OpenChannel goes through CheckStore, LoadEntries and ChannelIdsOf in
 * that order, as identifiers are looked up in the loaded entries. AddToCatalogue also expects
 * loaded entries, since it compares names with them.
 */
#include "tools/kivctl/Store.h"

#include <cstdio>

#include "WinLib2/Text.h"
#include "tools/kivctl/ChannelIdText.h"
#include "tools/kivctl/Output.h"

namespace kivctl {

int CheckStore(KivDb& db) {
    return db.ConstructionError() ? ReportError(db.ConstructionError()) : eSuccess;
}

int LoadEntries(KivDb& db, std::vector<CatalogueEntry>& entries) {
    Win::ErrorHolder err;
    LoadCatalogue(db, entries, err);
    return err ? ReportError("Failed to load the channel list", err) : eSuccess;
}

int OpenCatalogue(KivDb& db, std::vector<CatalogueEntry>& entries) {
    int code = CheckStore(db);
    return code ? code : LoadEntries(db, entries);
}

int OpenChannel(KivDb& db, std::vector<CatalogueEntry>& entries, const std::string& word, ChannelId& id) {
    std::vector<ChannelId> ids;
    // If the catalogue fails, || stops before ChannelIdsOf and that first code is returned;
    // otherwise code takes the answer of ChannelIdsOf.
    if (int code = OpenCatalogue(db, entries); code || (code = ChannelIdsOf({word}, entries, ids)))
        return code;
    // ChannelIdsOf adds one id for each word, so success with one word means ids[0] exists.
    id = ids[0];
    return eSuccess;
}

// The pointer leads into entries, so it is good only until that vector changes.
const CatalogueEntry* FindEntry(const std::vector<CatalogueEntry>& entries, ChannelId id) {
    for (const CatalogueEntry& entry : entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

int ChannelIdsOf(const Words& words, const std::vector<CatalogueEntry>& entries,
                 std::vector<ChannelId>& ids) {
    for (const std::string& word : words) {
        ChannelId id = 0;
        if (!ParseChannelIdText(word, id)) {
            std::fprintf(stderr, "kivctl: \"%s\" is not a channel identifier\n", word.c_str());
            return eUsage;
        }
        if (!FindEntry(entries, id)) {
            std::fprintf(stderr, "kivctl: there is no channel %s\n",
                         Win::ToNarrow(ChannelIdText(id)).c_str());
            return eFailure;
        }
        ids.push_back(id);
    }
    return eSuccess;
}

}  // namespace kivctl

namespace kivctl {

int AddToCatalogue(KivDb& db, std::vector<CatalogueEntry>& entries, const ChannelInfo& settings,
                   NameCheck check, ChannelId& id) {
    if (check == NameCheck::eRefuseDuplicate && NameExists(entries, settings.Name())) {
        std::fprintf(stderr, "Channel \"%s\" already exists (--force adds it anyway).\n",
                     Win::ToNarrow(settings.Name()).c_str());
        return eFailure;
    }
    Win::ErrorHolder err;
    id = AddChannel(db, settings, err);
    if (err)
        return ReportError("Failed to add a new channel", err);
    // Keeps entries in step with the store, so that a later call with the same list refuses this
    // name too.
    entries.push_back(CatalogueEntry{id, settings, 0});
    return eSuccess;
}

}  // namespace kivctl
