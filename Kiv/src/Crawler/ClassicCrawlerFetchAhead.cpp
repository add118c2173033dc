// Fetching ahead of the crawl: before it takes item n, the crawl starts the
// fetches of the items it takes next, up to its number of connections
// (n to n + connections - 1), each on a connection of its own, and then
// handles item n's answer as it would the answer of its own request.
// Every item waiting in the queue is one the crawl fetches when its turn
// comes, whatever the items before it bring (they only add items behind
// it), unless the crawl ends first; so what runs ahead is only network work
// the crawl would do anyway, and every decision on an answer (the start
// page, the room the body may take, its links and its store) is still made
// in order when the item is handled. The room is known only then: a body is
// read ahead within the channel's whole size limit and the room left is
// applied when it is handled. Fetches run ahead only once the start page
// has been had, so that which URL is the start page no longer changes, and
// never with only new links, whose lookup in the previous version comes
// before each fetch. When the size limit, an abort or a skip ends the
// crawl, the at most connections - 1 fetches under way are dropped.

#include <algorithm>
#include <cstdint>

#include "Kiv/src/Crawler/ClassicCrawler.h"
#include "Kiv/src/Crawler/StoredBodyLimit.h"

bool ClassicCrawler::FetchesAhead() {
    return _ahead.Connections() > 1 && _startPage.WasReached() && !_settings.Has(kCrawlNewLinksOnly) &&
           !AbortRequested() && _ahead.Ready();
}

void ClassicCrawler::StartFetchesAhead() {
    if (!FetchesAhead())
        return;
    _http.Disconnect();  // the fetches ahead use the crawl's connections to the host
    std::uint64_t last = _item + std::min<std::uint64_t>(_ahead.Connections(), _queue.Waiting());
    std::uint64_t first = std::max(_fetchedUpTo, _item) + 1;
    if (first > last)
        return;
    FetchedObject::BodyWanted wanted = [this](const QueueItem& item, const ObjectResponse& answer) {
        return WantsBody(item, answer);
    };
    BodyLimit limit = StoredBodyLimit(UINT64_MAX, _settings.maxChannelSize);
    for (std::uint64_t number = first; number <= last; ++number)
        _ahead.Start(number, _queue.Peek(static_cast<std::size_t>(number - _item - 1)), wanted, limit);
    _fetchedUpTo = last;
}

FetchedObject* ClassicCrawler::FetchedAhead() {
    if (!_ahead.Holds(_item))
        return nullptr;
    return &_ahead.Wait(_item, &_bodyBytes);
}
