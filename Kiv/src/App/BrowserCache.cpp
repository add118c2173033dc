/*
 * Finds the browser's cache folder, then measures or empties it one level down. The finder's
 * result is what the other two functions take, and they treat an empty path as no cache. Both walk
 * the top folder's entries and open each sub-folder by entry name through the containing folder
 * object, not by a joined path.
 */
#include "Kiv/src/App/BrowserCache.h"

#include "Platform/Files/BrowserCacheLocation.h"
#include "Platform/Files/ContainedFolder.h"
#include "WinLib2/File.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"

namespace {

std::u16string PublishedCacheFolder() {
    Win::SimpleKey key;
    std::u16string folder;
    if (key.Open(Win::Registry::kLocalMachine, Platform::kCacheContentKey))
        key.QueryText(Platform::kCachePathValue, folder);
    return folder;
}

std::uint64_t SizeOfFiles(const Platform::ContainedFolder& folder) {
    std::uint64_t size = 0;
    for (const Platform::ContainedEntry& entry : folder.Entries()) {
        size += entry.size;
    }
    return size;
}

void DeleteFiles(const Platform::ContainedFolder& folder) {
    for (const Platform::ContainedEntry& entry : folder.Entries()) {
        if (entry.kind != Platform::EntryKind::eFolder)
            folder.RemoveFile(entry.name);
    }
}

}  // namespace

std::u16string BrowserCacheFolder() {
    std::u16string folder = PublishedCacheFolder();
    // A published path is returned without a check that it exists; only the fallback below is
    // tested.
    if (!folder.empty())
        return folder;
    folder = Platform::BrowserHttpCacheFolder(Platform::BrowserDataFolder());
    return Win::File::IsFolder(folder) ? folder : std::u16string();
}

std::uint64_t BrowserCacheSize(const std::u16string& folder) {
    if (folder.empty())
        return 0;
    Platform::ContainedFolder cache(Win::ToNarrow(folder));
    std::uint64_t size = 0;
    for (const Platform::ContainedEntry& entry : cache.Entries()) {
        if (entry.kind == Platform::EntryKind::eFolder)
            size += SizeOfFiles(cache.Sub(entry.name));
    }
    return size;
}

void ClearBrowserCache(const std::u16string& folder) {
    if (folder.empty())
        return;
    Platform::ContainedFolder cache(Win::ToNarrow(folder));
    for (const Platform::ContainedEntry& entry : cache.Entries()) {
        if (entry.kind != Platform::EntryKind::eFolder)
            continue;
        // The files go first, because a sub-folder that still holds something is not removed.
        DeleteFiles(cache.Sub(entry.name));
        cache.RemoveFolder(entry.name);
    }
}
