// kivctl export-data ID FOLDER: the channel's stored pages and objects as
// plain files in FOLDER followed by the channel's name.

#include <cstdint>
#include <string>

#include "Kiv/src/Export/ExportChannel.h"
#include "Shared/src/Store/KivDb.h"
#include "WinLib2/Text.h"
#include "tools/kivctl/ChannelIdText.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"

namespace kivctl {

int RunExportData(const Words& words) {
    std::uint32_t id = 0;
    // An empty folder would put the channel's folder at the root.
    std::u16string folder = words.size() == 2 ? Win::ToWide(words[1]) : std::u16string();
    if (words.size() != 2 || !ParseChannelIdText(words[0], id) || folder.empty())
        return ShowUsage("export-data");
    KivDb db;
    if (db.ConstructionError())
        return ReportError(db.ConstructionError());
    Win::ErrorHolder err;
    ExportChannel(db, id, folder, err);
    if (err)
        return ReportError("Failed to export channel data", err);
    return eSuccess;
}

}  // namespace kivctl
