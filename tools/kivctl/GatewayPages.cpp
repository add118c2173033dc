/*
 * Serves converted pages from a bounded list shared by threads. A request first searches the list;
 * on a miss it converts the page and stores the result at the front. The lock is held for the
 * search and the store but not for the conversion, so two threads may convert the same page, and
 * the later store replaces the earlier.
 */
#include "tools/kivctl/GatewayPages.h"

#include "tools/kivctl/ServeGateway.h"

namespace kivctl {

std::string GatewayPages::WithGatewayLinks(std::string_view path, std::string_view page) {
    std::string converted;
    if (Find(path, page, converted))
        return converted;
    // The qualified name picks the free function; without it the member would be found instead.
    converted = kivctl::WithGatewayLinks(page);
    Keep(Kept{std::string(path), std::string(page), converted});
    return converted;
}

bool GatewayPages::Find(std::string_view path, std::string_view page, std::string& converted) {
    std::lock_guard<std::mutex> hold(_lock);
    for (auto kept = _kept.begin(); kept != _kept.end(); ++kept) {
        if (kept->path == path && kept->page == page) {
            // Relinks the entry at the front without copying its strings.
            _kept.splice(_kept.begin(), _kept, kept);
            converted = kept->converted;
            return true;
        }
    }
    return false;
}

// A path keeps one page, its latest.
void GatewayPages::Keep(Kept kept) {
    // Measured before the move below empties the strings. An entry over the whole limit is turned
    // away here, before it could push out all the others.
    std::size_t size = kept.Bytes();
    if (size > kMostBytes)
        return;
    std::lock_guard<std::mutex> hold(_lock);
    for (auto same = _kept.begin(); same != _kept.end(); ++same) {
        if (same->path == kept.path) {
            _bytes -= same->Bytes();
            _kept.erase(same);
            break;
        }
    }
    while (!_kept.empty() && _bytes + size > kMostBytes) {
        _bytes -= _kept.back().Bytes();
        _kept.pop_back();
    }
    _kept.push_front(std::move(kept));
    _bytes += size;
}

}  // namespace kivctl
