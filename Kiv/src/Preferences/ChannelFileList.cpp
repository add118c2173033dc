/*
 * Builds the import list's data from the file system: a default folder, and a folder's matching
 * files as full paths. The separator is added before joining, so folder may be given with or
 * without one at its end.
 */
#include "Kiv/src/Preferences/ChannelFileList.h"

#include <algorithm>

#include "Platform/Files/HomeFolder.h"
#include "WinLib2/File.h"
#include "WinLib2/FindFile.h"
#include "WinLib2/Text.h"

std::u16string DefaultImportFolder() {
    return Win::File::WithTrailingSeparator(Win::ToWide(Platform::DocumentsFolder())) + u"Kiv/";
}

std::vector<std::u16string> ChannelFilesIn(const std::u16string& folder) {
    const std::u16string prefix = Win::File::WithTrailingSeparator(folder);
    std::vector<std::u16string> paths;
    Win::FindFilters filesOnly;
    filesOnly.skipFolders = true;
    for (Win::FindFile found(folder, u"*.kiv", filesOnly); !found.AtEnd(); found.Next())
        paths.push_back(prefix + found.Name());
    std::sort(paths.begin(), paths.end());
    return paths;
}
