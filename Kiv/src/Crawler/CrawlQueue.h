#pragma once
// The URLs a crawl has still to handle, first in first out, with the set of
// every URL it has met (URL identity: the whole text compared ignoring
// letter case) and the table of their connection targets. Items refer to
// pooled texts that stay valid until the queue is destroyed. Owns the pool,
// the set and the table; not thread-safe.

#include <cstdint>
#include <string_view>

#include "Base/Exception.h"
#include "Kiv/src/Crawler/HostTable.h"
#include "Kiv/src/Crawler/KnownUrlSet.h"
#include "Kiv/src/Crawler/UrlPool.h"
#include "Shared/src/Url/ObjectKind.h"
#include "Templates/Vector.h"

struct QueueItem {
    const char* url;  // pooled
    std::uint32_t level;
    ObjectKind kind;
    std::uint32_t hostIndex;
};

// Whether an offer first looks the URL up among the known ones.
enum class KnownCheck { eSkipKnown, eAlwaysAppend };

class CrawlQueue {
public:
    CrawlQueue() = default;
    CrawlQueue(const CrawlQueue&) = delete;
    CrawlQueue& operator=(const CrawlQueue&) = delete;

    // Appends url without its fragment unless it is empty, has no host or
    // (with eSkipKnown) is known already; it becomes known. On failure err
    // holds the allocation error and nothing is appended.
    void Offer(std::string_view url, std::uint32_t level, ObjectKind kind, KnownCheck check,
               Win::ErrorHolder& err);

    bool Empty() const { return _head == _items.Size(); }
    // The number of items still waiting.
    std::size_t Waiting() const { return _items.Size() - _head; }
    bool IsKnown(std::string_view url) const;
    // The item offset places after the first; offset must be below Waiting().
    const QueueItem& Peek(std::size_t offset) const { return _items[_head + offset]; }
    // Removes and gives the first item; the queue must not be empty.
    QueueItem Take();

    const HostTable& Hosts() const { return _hosts; }

private:
    UrlPool _pool;
    HostTable _hosts{_pool};
    KnownUrlSet _known;
    Win::Vector<QueueItem> _items;
    std::size_t _head = 0;  // items before it were taken
};
