#include "Shared/src/Channel/SizeText.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/Store.h"

namespace kivctl {

// kivctl list: one line per channel in the user's order: identifier, name,
// size, "!" (last synchronization failed or content cleared) or "ok", URL.
int RunList(const Words& words) {
    if (!words.empty())
        return ShowUsage("list");
    KivDb db;
    std::vector<CatalogueEntry> entries;
    if (int code = OpenCatalogue(db, entries))
        return code;
    for (const CatalogueEntry& entry : entries) {
        const ChannelInfo& settings = entry.settings;
        const char16_t* status = settings.HasFlags(kFlagNotSynchronized) ? u"!" : u"ok";
        PrintLine(ChannelIdText(entry.id) + u"\t" + settings.Name() + u"\t" + SizeText(entry.dataSize) +
                  u"\t" + status + u"\t" + settings.Url());
    }
    return eSuccess;
}

}  // namespace kivctl
