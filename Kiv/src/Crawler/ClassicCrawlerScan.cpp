// Scanning pages beside the crawl: while page k is scanned on a scan
// thread, the crawl's thread fetches item k + 1, which the queue held
// before page k's links were offered, and may hand it to another scan
// thread. Pages are finished (their links offered, then their records
// stored) oldest first, and every step of a later item that uses the queue
// or the writer finishes the pages before it first, so that the links
// reach the queue and the records the file in the order of a crawl that
// scans each page at once. Only once the start page has been had, so that
// which URL is the start page no longer changes, and not with limits that
// read the writer between objects (the channel's size, only new links).
// Each slot remembers the links its pages offered (RepeatedLinks): since a
// slot's pages are finished in order, a link a later page of it repeats is
// known to the queue by then and is passed over on the scan thread.

#include "Kiv/src/Crawler/ClassicCrawler.h"

#include <utility>

namespace {
constexpr std::size_t kScanThreads = 2;
}  // namespace

bool ClassicCrawler::ScansAhead() const {
    return !_queue.Empty() && _startPage.WasReached() && _settings.maxChannelSize == 0 &&
           !_settings.Has(kCrawlNewLinksOnly);
}

void ClassicCrawler::StartScan(const QueueItem& item, ObjectKind kind, std::string date, ResponseBody page,
                               Win::ErrorHolder& readError, Win::ErrorHolder& err) {
    bool ahead = ScansAhead();
    if (!ahead)
        SettleScans();
    if (_scans.empty()) {
        for (std::size_t i = 0; i < kScanThreads; ++i)
            _scans.push_back(std::make_unique<PendingScan>(_settings));
    }
    if (_scanCount == _scans.size())
        SettleOldestScan();
    PendingScan& scan = *_scans[(_oldestScan + _scanCount) % _scans.size()];
    scan.item = item;
    scan.number = _item;
    scan.kind = kind;
    scan.date = std::move(date);
    scan.page = std::move(page);
    scan.readError.Release();
    if (readError)
        scan.readError.Move(readError);
    scan.refresh.clear();
    auto task = [this, &scan] {
        ScanPage(scan.item, scan.kind, scan.page, scan.offers, scan.repeated, scan.refresh);
    };
    if (!ahead) {
        task();
        FinishScan(scan, err);
        return;
    }
    ++_scanCount;
    scan.thread.Start(task);
}

void ClassicCrawler::SettleScans() {
    while (_scanCount > 0)
        SettleOldestScan();
}

// The page's error counts as that of its own item, which was past the start page.
void ClassicCrawler::SettleOldestScan() {
    PendingScan& scan = *_scans[_oldestScan];
    _oldestScan = (_oldestScan + 1) % _scans.size();
    --_scanCount;
    scan.thread.Wait();
    Win::ErrorHolder err;
    FinishScan(scan, err);
    Remember(2 * scan.number, err);
}

void ClassicCrawler::FinishScan(PendingScan& scan, Win::ErrorHolder& err) {
    scan.offers.HandTo(*this);
    if (scan.readError)
        scan.readError.HandOut(err);
    else
        StorePage(scan.item, scan.number, scan.date, std::move(scan.page), scan.refresh, err);
}
