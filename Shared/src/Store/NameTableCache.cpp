/*
 * Hands out a kept name table when channel and version match, and otherwise reads it through the
 * caller's reader. Names takes the lock once to look and again to keep, so two threads that miss
 * together may both read the table. The later one then replaces the earlier, which lives on while
 * a reader still holds its pointer.
 */
#include "Shared/src/Store/NameTableCache.h"

#include <algorithm>

// The table is read outside the lock, so that readers of other channels
// never wait for one that reads a large table.
std::shared_ptr<const StrTable> NameTableCache::Names(ChannelId id, DataFileReader& reader,
                                                      Win::ErrorHolder& err) {
    Platform::FileVersion version;
    bool known = reader.Raw().Version(version);
    if (known) {
        if (std::shared_ptr<const StrTable> kept = Find(id, version))
            return kept;
    }
    auto names = std::make_shared<StrTable>();
    reader.ReadNames(*names, err);
    if (err)
        return nullptr;
    if (known)
        Keep(id, version, names);
    return names;
}

std::shared_ptr<const StrTable> NameTableCache::Find(ChannelId id, const Platform::FileVersion& version) {
    std::lock_guard<std::mutex> hold(_lock);
    for (Kept& kept : _kept) {
        if (kept.id == id && kept.version == version) {
            kept.lastUse = ++_uses;
            return kept.names;
        }
    }
    return nullptr;
}

// A channel keeps one table, its latest version's.
void NameTableCache::Keep(ChannelId id, const Platform::FileVersion& version,
                          std::shared_ptr<const StrTable> names) {
    std::lock_guard<std::mutex> hold(_lock);
    auto same = std::find_if(_kept.begin(), _kept.end(), [id](const Kept& kept) { return kept.id == id; });
    // A channel already kept overwrites its own entry even when all 8 places are taken; only a new
    // channel pushes out the entry with the lowest lastUse.
    if (same == _kept.end() && _kept.size() >= kMostTables)
        same = std::min_element(_kept.begin(), _kept.end(),
                                [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
    if (same == _kept.end())
        same = _kept.insert(_kept.end(), Kept());
    *same = Kept{id, version, std::move(names), ++_uses};
}
