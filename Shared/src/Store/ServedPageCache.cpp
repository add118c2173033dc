/*
 * Keeps pages in a list ordered by use: Find moves a hit to the front, and Keep drops pages from
 * the back until the new one fits.
 */
#include "Shared/src/Store/ServedPageCache.h"

std::shared_ptr<const std::string> ServedPageCache::Find(ChannelId id, const Platform::FileVersion& version,
                                                         std::string_view name) {
    std::lock_guard<std::mutex> hold(_lock);
    for (auto kept = _kept.begin(); kept != _kept.end(); ++kept) {
        if (kept->id == id && kept->version == version && kept->name == name) {
            // Splicing relinks the node without copying it, so kept stays valid for the return.
            _kept.splice(_kept.begin(), _kept, kept);
            return kept->page;
        }
    }
    return nullptr;
}

void ServedPageCache::Keep(ChannelId id, const Platform::FileVersion& version, std::string_view name,
                           std::shared_ptr<const std::string> page) {
    // The name counts too; eviction must subtract this same sum, or _bytes would drift.
    std::size_t size = page->size() + name.size();
    if (size > kMostBytes)
        return;
    std::lock_guard<std::mutex> hold(_lock);
    while (!_kept.empty() && _bytes + size > kMostBytes) {
        _bytes -= _kept.back().page->size() + _kept.back().name.size();
        _kept.pop_back();
    }
    _kept.push_front(Kept{id, version, std::string(name), std::move(page)});
    _bytes += size;
}
