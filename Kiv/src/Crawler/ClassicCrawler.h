#pragma once
// The crawler of one channel: from the start URL it fetches objects breadth
// first, follows the links it finds within the channel's limits and hands
// every object it keeps to the channel's writer.
// Owns its settings, queue and HTTP state; the writer is not owned and must
// outlive the crawler. Made, run (Crawl once) and destroyed on one thread;
// RequestAbort may be called from any thread. Unless the mode is
// StoreMode::eOnCrawlThread the writer is also used by the crawler's writer
// thread until Crawl returns. Once the start page has been had, pages are
// scanned on the crawler's scan threads while the next queued objects are
// fetched; their links reach the queue, and their stores the writer, in the
// crawl's order and before anything a later object does with either.
// With more than one connection, the objects waiting in the queue are
// fetched ahead, each on a network connection of its own (see
// ClassicCrawlerFetchAhead.cpp), while the crawl handles the ones before
// them, still in order.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Exception.h"
#include "Kiv/src/Crawler/BodyProgress.h"
#include "Kiv/src/Crawler/ClassicCrawlerStore.h"
#include "Kiv/src/Crawler/CrawlQueue.h"
#include "Kiv/src/Crawler/CrawlSettings.h"
#include "Kiv/src/Crawler/FetchAhead.h"
#include "Kiv/src/Crawler/HttpFetcher.h"
#include "Kiv/src/Crawler/LinkOffers.h"
#include "Kiv/src/Crawler/LinkQueue.h"
#include "Kiv/src/Crawler/ObjectResponse.h"
#include "Kiv/src/Crawler/ProgressReceiver.h"
#include "Kiv/src/Crawler/RepeatedLinks.h"
#include "Kiv/src/Crawler/ScanThread.h"
#include "Kiv/src/Crawler/StartPage.h"

class KivDbClient;

class ClassicCrawler final : public LinkQueue {
public:
    // Opens the Internet root and queues the start URL at level 0. A
    // failure is kept in ConstructionError(), which the caller checks
    // before crawling.
    ClassicCrawler(CrawlSettings settings, KivDbClient& writer, StoreMode mode = StoreMode::eCompressorPool);
    // Stops the request thread (waiting up to 2 seconds) and closes the handles.
    ~ClassicCrawler();
    ClassicCrawler(const ClassicCrawler&) = delete;
    ClassicCrawler& operator=(const ClassicCrawler&) = delete;

    Win::ErrorHolder& ConstructionError() { return _constructionError; }

    // Handles the queue until it is empty, the channel's size is reached or
    // an abort is seen; progress may be null. err receives the last error
    // of an object that counts (a failure to send a request does not), or
    // "Synchronization has been aborted by user". Every object handed to
    // the writer is written before Crawl returns.
    void Crawl(ProgressReceiver* progress, Win::ErrorHolder& err);

    // Whether the crawl had the channel's start page (see StartPage.h); a
    // crawl without it ends with an error that says why.
    bool HadStartPage() const { return _startPage.WasReached(); }

    // Ends the crawl at the next object boundary or body read. Any thread.
    void RequestAbort() {
        _abort.exchange(1);
        _ahead.Cancel();
    }
    bool AbortRequested() const;

    bool ShouldFetch(std::uint32_t level, ObjectKind kind) const override;
    bool ShouldFetch(std::uint32_t level, ObjectKind kind, std::uint32_t length) const;
    // Queues url unless it is known already (or empty, or has no host).
    // On failure err holds "Out of memory" and nothing is queued.
    void OfferUrl(std::string_view url, std::uint32_t level, ObjectKind kind, Win::ErrorHolder& err) override;
    // Queues a refresh target, also when it is known already.
    void OfferRefreshTarget(std::string_view url, std::uint32_t level, Win::ErrorHolder& err);

private:
    // Hands the body reader's progress on to the crawl's receiver.
    class BodyBytes final : public BodyProgress {
    public:
        explicit BodyBytes(ProgressReceiver*& receiver) : _receiver(receiver) {}
        void Bytes(std::size_t received, std::uint32_t expected) override;

    private:
        ProgressReceiver*& _receiver;
    };

    // A page handed to a scan thread, with what its store needs.
    struct PendingScan {
        explicit PendingScan(const CrawlSettings& settings) : offers(settings) {}
        QueueItem item{};
        std::uint64_t number = 0;  // the item's in the crawl
        ObjectKind kind = 0;
        std::string date;
        ResponseBody page;
        Win::ErrorHolder readError;
        LinkOffers offers;
        RepeatedLinks repeated;  // what the slot's earlier pages offered
        std::string refresh;
        ScanThread thread;  // last: it ends before what its task uses goes
    };

    // Whether a failure to send a request counts as the crawl's error.
    enum class SendFailure { eIgnored, eCounts };

    bool ChannelFull();
    void HandleItem(const QueueItem& item, Win::ErrorHolder& err);
    bool KeepsPrevious(const QueueItem& item, std::uint32_t previous) const;
    void CarryOver(const QueueItem& item, std::uint32_t previous, Win::ErrorHolder& err);
    void Fetch(const QueueItem& item, Win::ErrorHolder& err);
    void KeepToOneConnection();
    void HandleResponse(const QueueItem& item, ObjectResponse& response, Win::ErrorHolder& err);
    // Keeps err as the crawl's error unless an error of a later step is kept already.
    void Remember(std::uint64_t step, Win::ErrorHolder& err, SendFailure sendFailure = SendFailure::eIgnored);
    void RememberStoreErrors();
    // Fails a crawl that ended without its start page and without an error.
    void RequireStartPage(bool channelFull);

    // ClassicCrawlerResponse.cpp
    // Whether the crawl reads the body of the answer to item. Any thread.
    bool WantsBody(const QueueItem& item, const ObjectResponse& response) const;
    void HandleContent(const QueueItem& item, ObjectResponse& response, Win::ErrorHolder& err);
    void HandleRedirect(const QueueItem& item, std::uint32_t status, const ObjectResponse& response,
                        Win::ErrorHolder& err);
    void ScanPage(const QueueItem& item, ObjectKind kind, ResponseBody& page, LinkQueue& offers,
                  RepeatedLinks& repeated, std::string& refresh) const;
    void StorePage(const QueueItem& item, std::uint64_t number, const std::string& date, ResponseBody page,
                   const std::string& refresh, Win::ErrorHolder& err);

    // ClassicCrawlerFetchAhead.cpp
    bool FetchesAhead();
    // Starts the fetches of the queued items that the next round of connections takes.
    void StartFetchesAhead();
    // The fetch of the current item: its answer when it was fetched ahead, else null.
    FetchedObject* FetchedAhead();

    // ClassicCrawlerScan.cpp
    bool ScansAhead() const;
    void StartScan(const QueueItem& item, ObjectKind kind, std::string date, ResponseBody page,
                   Win::ErrorHolder& readError, Win::ErrorHolder& err);
    // Waits for the pages being scanned, oldest first, offers their links and stores them.
    void SettleScans();
    void SettleOldestScan();
    void FinishScan(PendingScan& scan, Win::ErrorHolder& err);

    CrawlSettings _settings;
    KivDbClient& _writer;
    ProgressReceiver* _progress = nullptr;
    BodyBytes _bodyBytes{_progress};
    std::string _siteKey;
    StartPage _startPage;
    CrawlQueue _queue;
    std::atomic<std::int32_t> _abort{0};  // 1 asks the crawl to stop
    HttpFetcher _http;
    ClassicCrawlerStore _store;
    Win::ErrorHolder _constructionError;
    // The crawl's steps: 2n for the work of item n, 2n + 1 for what follows it.
    std::uint64_t _item = 0;
    Win::ErrorHolder _remembered;
    std::uint64_t _rememberedStep = 0;
    // Pages being scanned: _scanCount of them from _oldestScan on, round the ring.
    std::vector<std::unique_ptr<PendingScan>> _scans;
    std::size_t _oldestScan = 0;
    std::size_t _scanCount = 0;
    // The items fetched ahead, up to number _fetchedUpTo.
    FetchAhead _ahead;
    std::uint64_t _fetchedUpTo = 0;
};
