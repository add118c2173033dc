/*
 * Carries out one channel's export in a fixed order: read the stored data, make the target folder,
 * then let the exporter start from the channel's own URL. Each step runs only when err is still
 * clear.
 */
#include "Kiv/src/Export/ExportChannel.h"

#include "Kiv/src/Export/ChannelExporter.h"
#include "Kiv/src/Export/ChannelReader.h"
#include "Kiv/src/Export/ExportFolder.h"
#include "Shared/src/Store/ObjectName.h"
#include "WinLib2/File.h"
#include "WinLib2/Text.h"

void ExportChannel(const KivDb& db, ChannelId id, const std::u16string& chosenFolder, Win::ErrorHolder& err) {
    ChannelReader channel;
    channel.Open(db, id, err);
    // Leaving before the folder is made keeps a channel without data from creating an empty one.
    if (err || !channel.HasData())
        return;
    std::u16string target = ExportFolderPath(chosenFolder, channel.Settings().Name());
    CreateFolderLevels(target, err);
    if (err)
        return;
    ChannelExporter exporter(channel.Data(), channel.Names(), Win::File::WithTrailingSeparator(target));
    std::string url = Win::ToNarrow(channel.Settings().Url());
    exporter.ExportFrom(ObjectName(url), err);
}
