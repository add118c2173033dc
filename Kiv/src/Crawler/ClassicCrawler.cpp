#include "Kiv/src/Crawler/ClassicCrawler.h"

#include <utility>

#include "Kiv/src/Crawler/CrawlErrors.h"
#include "Kiv/src/Crawler/LinkCollector.h"
#include "Kiv/src/Crawler/StyleSheet.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "Shared/src/Links/LinkValue.h"
#include "Shared/src/Url/Site.h"
#include "Shared/src/Url/UrlFragment.h"
#include "WinLib2/Text.h"

ClassicCrawler::ClassicCrawler(CrawlSettings settings, KivDbClient& writer, StoreMode mode)
    : _settings(std::move(settings)),
      _writer(writer),
      _siteKey(SiteKey(_settings.startUrl)),
      _startPage(std::string(WithoutFragment(EscapeLinkValue(_settings.startUrl)))),
      _http(_settings.userName, _settings.password, _abort),
      _store(writer, mode),
      _ahead(_settings.connections, _settings.userName, _settings.password) {
    _http.OpenInternet(_constructionError);
    if (!_constructionError)
        OfferUrl(EscapeLinkValue(_settings.startUrl), 0, 0, _constructionError);
}

ClassicCrawler::~ClassicCrawler() = default;

bool ClassicCrawler::AbortRequested() const {
    return _abort.load() == 1;
}

bool ClassicCrawler::ShouldFetch(std::uint32_t level, ObjectKind kind) const {
    return _settings.ShouldFetch(level, kind);
}

bool ClassicCrawler::ShouldFetch(std::uint32_t level, ObjectKind kind, std::uint32_t length) const {
    return _settings.ShouldFetch(level, kind, length);
}

void ClassicCrawler::OfferUrl(std::string_view url, std::uint32_t level, ObjectKind kind,
                              Win::ErrorHolder& err) {
    _queue.Offer(url, level, kind, KnownCheck::eSkipKnown, err);
}

void ClassicCrawler::OfferRefreshTarget(std::string_view url, std::uint32_t level, Win::ErrorHolder& err) {
    _queue.Offer(url, level, KIND_REFRESH, KnownCheck::eAlwaysAppend, err);
}

void ClassicCrawler::BodyBytes::Bytes(std::size_t received, std::uint32_t expected) {
    if (_receiver)
        _receiver->Bytes(received > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(received), expected);
}

void ClassicCrawler::Crawl(ProgressReceiver* progress, Win::ErrorHolder& err) {
    _progress = progress;
    bool full = false;
    while (true) {
        while (_queue.Empty() && _scanCount > 0)
            SettleOldestScan();  // the queue waits for the links of the pages being scanned
        if (_queue.Empty() || (full = ChannelFull()))
            break;
        StartFetchesAhead();
        QueueItem item = _queue.Take();
        ++_item;
        if (_progress) {
            _progress->QueueLength(_queue.Waiting());
            _progress->CurrentUrl(Win::ToWide(item.url));
        }
        SendFailure sendFailure = _startPage.Is(item.url) ? SendFailure::eCounts : SendFailure::eIgnored;
        Win::ErrorHolder itemError;
        HandleItem(item, itemError);
        Remember(2 * _item, itemError, sendFailure);
        RememberStoreErrors();
        if (_progress)
            _progress->ObjectDone(_store.WrittenSize());
        if (AbortRequested()) {
            SettleScans();
            Win::ErrorHolder aborted;
            Win::RaiseFixedError(aborted, kAbortedByUser);
            Remember(2 * _item + 1, aborted);
            break;
        }
    }
    _ahead.DropAll();  // fetched past the end of the crawl: never stored
    SettleScans();
    _store.Drain();
    RememberStoreErrors();
    RequireStartPage(full);
    _progress = nullptr;
    _remembered.HandOut(err);
}

// The size is the writer's once every object handed over is written.
bool ClassicCrawler::ChannelFull() {
    if (_settings.maxChannelSize == 0)
        return false;
    _store.Drain();
    return _writer.SizeSoFar() >= _settings.maxChannelSize;
}

// An unreachable page alone does not make the channel fail; an unreachable
// start page does, since nothing of the channel was had.
void ClassicCrawler::Remember(std::uint64_t step, Win::ErrorHolder& err, SendFailure sendFailure) {
    if (!err || (sendFailure == SendFailure::eIgnored && err.Holds(kSendFailed)) || step < _rememberedStep)
        return;
    _remembered.Move(err);
    _rememberedStep = step;
}

void ClassicCrawler::RequireStartPage(bool channelFull) {
    if (_startPage.WasReached() || _remembered)
        return;
    Win::ErrorHolder missing;
    Win::RaiseFixedError(missing, channelFull ? kStartPageNoRoom : kStartPageNotReached);
    Remember(2 * _item + 1, missing);
}

void ClassicCrawler::RememberStoreErrors() {
    for (ItemError& failed : _store.TakeErrors())
        Remember(2 * failed.item, failed.error);
}

// Only new links only asks whether the previous version holds the object;
// nothing else uses the answer.
void ClassicCrawler::HandleItem(const QueueItem& item, Win::ErrorHolder& err) {
    std::uint32_t previous = 0;
    if (_settings.Has(kCrawlNewLinksOnly)) {
        _store.Drain();
        std::string date;
        previous = _writer.FindPrevious(item.url, date, err);
        if (err)
            return;
    }
    if (KeepsPrevious(item, previous))
        CarryOver(item, previous, err);
    else
        Fetch(item, err);
}

bool ClassicCrawler::KeepsPrevious(const QueueItem& item, std::uint32_t previous) const {
    return previous != 0 && _settings.Has(kCrawlNewLinksOnly) &&
           ((item.kind & KIND_OFFSITE) || item.level > _settings.newLinksStartLevel);
}

// The stored copy is taken over unchanged, and a page's links are followed from it.
void ClassicCrawler::CarryOver(const QueueItem& item, std::uint32_t previous, Win::ErrorHolder& err) {
    std::string page;
    std::string type;
    _store.Drain();  // the copy goes after every record handed over
    _writer.CopyPrevious(previous, page, type, err);
    if (err)
        return;
    _startPage.Reached(item.url);
    if (page.empty())
        return;
    // A sheet stored before sheets kept their type is a "text/html" record.
    if (IsStyleSheet(type, item.kind) || (item.kind & KIND_STYLE)) {
        OfferStyleSheetUses(*this, _siteKey, item.url, item.level, item.kind, page);
        return;
    }
    LinkCollector links(*this, _siteKey, item.url, item.level, item.kind);
    links.Feed(page);
    links.Finish();
}

namespace {
// A request fetched ahead that a server turned away for coming with others:
// refused on a connection of its own, or answered "too many requests" or
// "service unavailable".
bool TurnedAway(FetchedObject& fetched) {
    if (fetched.SendError())
        return fetched.SendError().Holds(kSendFailed);
    return fetched.Status() == 429u || fetched.Status() == 503u;
}
}  // namespace

void ClassicCrawler::Fetch(const QueueItem& item, Win::ErrorHolder& err) {
    if (FetchedObject* fetched = FetchedAhead()) {
        // Sent again on the crawl's own connection, as the crawl with one
        // connection sends it.
        bool sendAgain = TurnedAway(*fetched);
        if (!sendAgain && fetched->SendError())
            fetched->SendError().HandOut(err);
        else if (!sendAgain)
            HandleResponse(item, *fetched, err);
        _ahead.Release(_item);
        if (!sendAgain)
            return;
        KeepToOneConnection();
    }
    Platform::HttpRequest request = _http.OpenRequest(item.url, item.hostIndex, err);
    if (err)
        return;
    LiveResponse live(_http, request);
    HandleResponse(item, live, err);
    request.Close();
}

// A server that refused a connection gets one at a time from here on; the
// fetches under way end first, so that the request sent again finds it free.
void ClassicCrawler::KeepToOneConnection() {
    _ahead.StopStarting();
    for (std::uint64_t number = _item + 1; number <= _fetchedUpTo; ++number) {
        if (_ahead.Holds(number))
            _ahead.Wait(number);
    }
}

void ClassicCrawler::HandleResponse(const QueueItem& item, ObjectResponse& response, Win::ErrorHolder& err) {
    std::optional<std::uint32_t> status = response.Status();
    if (status == 200u)
        HandleContent(item, response, err);
    else if (status == 300u || status == 301u || status == 302u)
        HandleRedirect(item, *status, response, err);
    else if (_startPage.Is(item.url))
        RaiseStartPageAnswer(status, err);
}
