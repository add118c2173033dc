#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/Store.h"

namespace kivctl {
namespace {

// Reads the identifiers of words, which must name channels of the store.
int ChannelsToChange(const char* command, const Words& words, KivDb& db, std::vector<ChannelId>& ids) {
    if (words.empty())
        return ShowUsage(command);
    std::vector<CatalogueEntry> entries;
    if (int code = OpenCatalogue(db, entries))
        return code;
    return ChannelIdsOf(words, entries, ids);
}

}  // namespace

// kivctl clear ID...: drops the channels' stored content; stops at the first failure.
int RunClear(const Words& words) {
    KivDb db;
    std::vector<ChannelId> ids;
    if (int code = ChannelsToChange("clear", words, db, ids))
        return code;
    for (ChannelId id : ids) {
        Win::ErrorHolder err;
        db.ClearChannel(id, err);
        if (err)
            return ReportError("Failed to clear some channels", err);
    }
    return eSuccess;
}

// kivctl delete ID...: deletes the channels and their order entries.
int RunDelete(const Words& words) {
    KivDb db;
    std::vector<ChannelId> ids;
    if (int code = ChannelsToChange("delete", words, db, ids))
        return code;
    Win::ErrorHolder err;
    DeleteChannels(db, ids, err);
    return err ? ReportError("Failed to delete some channels", err) : eSuccess;
}

}  // namespace kivctl
