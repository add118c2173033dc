// What the crawler does with a response: content (status 200) and redirects.

#include "Kiv/src/Crawler/ClassicCrawler.h"
#include "Kiv/src/Crawler/CleanPage.h"
#include "Kiv/src/Crawler/LinkCollector.h"
#include "Kiv/src/Crawler/MetaScanner.h"
#include "Kiv/src/Crawler/Refresh.h"
#include "Kiv/src/Crawler/StoredBodyLimit.h"
#include "Kiv/src/Crawler/StyleSheet.h"
#include "Shared/src/Links/LinkValue.h"
#include "Shared/src/Url/UrlFragment.h"
#include "Shared/src/Url/UrlIdentity.h"
#include "Shared/src/Url/UrlParts.h"
#include "Shared/src/Url/UrlResolve.h"
#include "WinLib2/Text.h"

namespace {

bool BeginsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Win::EqualNoCase(text.substr(0, prefix.size()), prefix);
}

ObjectKind KindOfContentType(std::string_view type) {
    if (type.empty())
        return 0;
    if (BeginsWithNoCase(type, "text/html"))
        return KIND_TEXT | KIND_HTML;
    if (BeginsWithNoCase(type, "text/"))
        return KIND_TEXT;
    if (BeginsWithNoCase(type, "image/"))
        return KIND_IMAGE;
    return KIND_FILE;
}

// A text type other than HTML decides over the URL's extension: a name
// ending in .html served as text/plain is no page.
ObjectKind KindOfResponse(ObjectKind itemKind, std::string_view type) {
    ObjectKind kind = itemKind | KindOfContentType(type);
    if (BeginsWithNoCase(type, "text/") && !BeginsWithNoCase(type, "text/html"))
        kind &= ~KIND_HTML;
    return kind;
}

// A redirection target as it is stored and queued: a relative one (without
// a host) is taken relative to the URL that gave it, so that it names the
// object it means instead of nothing; the fragment goes, as it does from
// every URL the crawl queues.
std::string RedirectTarget(std::string_view raw, std::string_view from) {
    std::string target(WithoutFragment(EscapeLinkValue(raw)));
    if (target.empty() || !ParseNetLocation(ParseUrl(target).netLocation).host.empty())
        return target;
    return ResolveUrl(target, from);
}

}  // namespace

bool ClassicCrawler::WantsBody(const QueueItem& item, const ObjectResponse& response) const {
    if (response.Status() != 200u)
        return false;
    ObjectKind kind = KindOfResponse(item.kind, response.Header(ResponseHeader::eContentType));
    std::optional<std::uint32_t> length = response.Length();
    return length ? ShouldFetch(item.level, kind, *length) : ShouldFetch(item.level, kind);
}

void ClassicCrawler::HandleContent(const QueueItem& item, ObjectResponse& response, Win::ErrorHolder& err) {
    std::string contentType = response.Header(ResponseHeader::eContentType);
    ObjectKind kind = KindOfResponse(item.kind, contentType);
    std::optional<std::uint32_t> length = response.Length();
    if (_progress)
        _progress->Bytes(0, length.value_or(0));
    if (!WantsBody(item, response)) {
        if (_startPage.Is(item.url))
            RaiseStartPageLeftOut(_settings, item.level, kind, err);
        return;
    }
    std::string date = response.Header(ResponseHeader::eDate);

    ResponseBody body;
    Win::ErrorHolder readError;
    response.ReadBody(_bodyBytes, length.value_or(0),
                      StoredBodyLimit(_store.RoomLeft(), _settings.maxChannelSize), body, readError);
    if (kind & KIND_HTML) {
        StartScan(item, kind, std::move(date), std::move(body), readError, err);
        return;
    }
    SettleScans();  // the pages before go first
    if (readError) {
        readError.HandOut(err);
        return;
    }
    // Every object but an HTML page keeps its own type: a style sheet or a
    // text file stored as "text/html" would reach the browser as a page.
    if (IsStyleSheet(contentType, kind))
        OfferStyleSheetUses(*this, _siteKey, item.url, item.level, kind, body.View());
    _store.StoreObject(_item, item.url, date, contentType, std::move(body));
    _startPage.Reached(item.url);
}

// Cleans the page in place, offers its links and finds its refresh target.
void ClassicCrawler::ScanPage(const QueueItem& item, ObjectKind kind, ResponseBody& page, LinkQueue& offers,
                              RepeatedLinks& repeated, std::string& refresh) const {
    if (page.Size() > 0)
        CleanPage(page.Data(), page.Size());  // the body's zero byte is the spare byte
    LinkCollector links(offers, _siteKey, item.url, item.level, kind, &repeated);
    links.Feed(page.View());
    links.Finish();
    MetaScanner meta;
    meta.Feed(page.View());
    meta.Finish();
    if (const std::string* content = meta.Find("refresh", PairKind::eHttpEquiv))
        refresh = RedirectTarget(ParseRefresh(*content).target, item.url);
}

// A page with a refresh target is replaced by a redirection to it, unless
// it was itself reached through a refresh.
void ClassicCrawler::StorePage(const QueueItem& item, std::uint64_t number, const std::string& date,
                               ResponseBody page, const std::string& refresh, Win::ErrorHolder& err) {
    if (refresh.empty() || (item.kind & KIND_REFRESH)) {
        _store.StorePage(number, item.url, date, std::move(page));
        _startPage.Reached(item.url);
        return;
    }
    if (!SameUrl(refresh, item.url))
        _store.StoreRedirect(number, item.url, refresh);
    OfferRefreshTarget(refresh, item.level, err);
    _startPage.Follow(item.url, refresh);
}

// A start page that redirects without saying where has answered nothing of use.
void ClassicCrawler::HandleRedirect(const QueueItem& item, std::uint32_t status,
                                    const ObjectResponse& response, Win::ErrorHolder& err) {
    std::string location = response.Header(ResponseHeader::eLocation);
    if (location.empty()) {
        if (_startPage.Is(item.url))
            RaiseStartPageAnswer(status, err);
        return;
    }
    std::string target = RedirectTarget(location, item.url);
    SettleScans();  // the links of the pages before go first
    OfferUrl(target, item.level, 0, err);
    if (err)
        return;
    _store.StoreRedirect(_item, item.url, target);
    _startPage.Follow(item.url, target);
}
