#include "Kiv/src/Crawler/CrawlQueue.h"

#include "Platform/Base/Assert.h"
#include "Shared/src/Url/HostKey.h"
#include "Shared/src/Url/UrlFragment.h"

void CrawlQueue::Offer(std::string_view url, std::uint32_t level, ObjectKind kind, KnownCheck check,
                       Win::ErrorHolder& err) {
    url = url.substr(0, url.find('\0'));  // pooled texts end at their first zero
    url = WithoutFragment(url);           // one object, whatever place in it a link names
    if (url.empty())
        return;
    if (check == KnownCheck::eSkipKnown && IsKnown(url))
        return;
    HostKey target = HostKeyOf(url);
    if (target.host.empty())
        return;
    std::uint32_t hostIndex = _hosts.IndexOf(target.host, target.port, err);
    if (!err)
        _items.MakeRoom(1, err);
    const char* pooled = err ? nullptr : _pool.Add(url, err);
    if (err)
        return;
    _known.Add(std::string_view(pooled, url.size()));
    _items.Append(QueueItem{pooled, level, kind, hostIndex}, err);
    Assert(!err);  // room was made above
}

bool CrawlQueue::IsKnown(std::string_view url) const {
    return _known.Contains(url);
}

QueueItem CrawlQueue::Take() {
    Assert(!Empty());
    QueueItem item = _items[_head++];
    if (Empty()) {
        // Reuse the room once every item has been taken.
        _items.Clear();
        _head = 0;
    }
    return item;
}
