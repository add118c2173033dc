#include "Kiv/src/Sync/SynchronizationRun.h"

#include <chrono>
#include <memory>

#include "Kiv/src/Crawler/ClassicCrawler.h"
#include "Kiv/src/Sync/ChannelCrawlSettings.h"
#include "Kiv/src/Sync/OverdueCrawlAbort.h"
#include "Kiv/src/Sync/RunDeadline.h"
#include "Platform/Base/Assert.h"
#include "Platform/Connection/ConnectionManager.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"

SynchronizationRun::SynchronizationRun(RunRequest request, RunReports& reports)
    : _request(std::move(request)), _reports(reports) {}

SynchronizationRun::~SynchronizationRun() = default;

void SynchronizationRun::LoadChannels(Win::ErrorHolder& err) {
    _channels.assign(Count(), ChannelInfo());
    _results.clear();
    _results.resize(Count());
    for (std::size_t i = 0; i < Count(); ++i) {
        _request.db->LoadChannel(Id(i), _channels[i], err);
        if (err)
            return;
        Win::RaiseFixedError(_results[i], kNotSynchronized);
    }
}

bool SynchronizationRun::AnyFailed() const {
    for (const Win::ErrorHolder& result : _results) {
        if (result)
            return true;
    }
    return false;
}

void SynchronizationRun::Run() {
    Assert(_results.size() == Count());  // LoadChannels came first
    RunSettings settings = RunSettings::Read();
    Platform::WaitForConnectionManager();
    Platform::ConnectionRequest connection;
    std::uint32_t status = 0;
    bool called = connection.EstablishSync(settings.timeOut, status);
    if (called && status == Platform::kConnectionConnected)
        SynchronizeChannels(settings);
    else
        Platform::ReportConnectionError(status);
    connection.Release();
    _reports.RunEnded();
}

void SynchronizationRun::SynchronizeChannels(const RunSettings& settings) {
    Platform::DateTime deadline;
    std::unique_ptr<OverdueCrawlAbort> overdue;
    if (settings.cancelMinutes) {
        deadline = DeadlineAfter(SystemTimeNow(), *settings.cancelMinutes);
        auto when = std::chrono::steady_clock::now() + std::chrono::minutes(*settings.cancelMinutes) + settings.timeOut;
        overdue = std::make_unique<OverdueCrawlAbort>(when, [this] { AbortOverdueCrawl(); });
    }
    for (std::size_t i = 0; i < Count(); ++i) {
        if (settings.cancelMinutes && IsLaterThan(SystemTimeNow(), deadline))
            return;
        if (SynchronizeChannel(i, settings) == Next::eStop)
            return;
    }
}

SynchronizationRun::Next SynchronizationRun::SynchronizeChannel(std::size_t index,
                                                                const RunSettings& settings) {
    _reports.ChannelStarted(index);
    Win::ErrorHolder result;
    KivDbClient writer(*_request.db, Id(index));
    std::uint32_t written = 0;
    if (writer.ConstructionError()) {
        writer.ConstructionError().HandOut(result);
    } else {
        CrawlAndDecide(index, settings, writer, result);
        written = writer.SizeSoFar();
    }
    _reports.ChannelFinished(index, result, written);
    _results[index].Move(result);
    // The writer goes at the end of this scope; uncommitted, it leaves the previous content.
    return _abortState.exchange(kRunning) == static_cast<std::uint32_t>(SkipChoice::eSkipAll) ? Next::eStop
                                                                                              : Next::eGoOn;
}

void SynchronizationRun::CrawlAndDecide(std::size_t index, const RunSettings& settings, KivDbClient& writer,
                                        Win::ErrorHolder& result) {
    std::unique_ptr<ProgressReceiver> progress = _reports.MakeProgress(index);
    CrawlSettings crawlSettings = ChannelCrawlSettings(_channels[index], _request.images, _request.files);
    crawlSettings.connections =
        _request.connections != 0 ? UsableConnections(_request.connections) : settings.connections;
    ClassicCrawler crawler(crawlSettings, writer);
    if (crawler.ConstructionError()) {
        crawler.ConstructionError().HandOut(result);
        return;
    }
    Publish(&crawler);
    Win::ErrorHolder crawlError;
    crawler.Crawl(progress.get(), crawlError);
    // A failed crawl without the start page, or that stored nothing, would
    // only replace the previous content with nothing of use, whatever
    // "Commit kanal" says.
    bool commitFailed = settings.commitFailedCrawls && crawler.HadStartPage() && !writer.StoredNothing();
    if (commitFailed || !crawlError) {
        Win::ErrorHolder commitError;
        writer.Commit(commitError);
        if (commitError)
            crawlError.Move(commitError);
    }
    result.Move(crawlError);
    Publish(nullptr);
}

// A skip, or the passing of the time limit, that came while the crawler was
// being made applies to it at once.
void SynchronizationRun::Publish(ClassicCrawler* crawler) {
    std::lock_guard<std::mutex> guard(_crawlerLock);
    _crawler = crawler;
    if (_crawler && (_abortState.load() != kRunning || _overdue))
        _crawler->RequestAbort();
}

void SynchronizationRun::AbortOverdueCrawl() {
    std::lock_guard<std::mutex> guard(_crawlerLock);
    _overdue = true;
    if (_crawler)
        _crawler->RequestAbort();
}

SkipAnswer SynchronizationRun::RequestSkip(SkipChoice choice) {
    std::uint32_t running = kRunning;
    if (!_abortState.compare_exchange_strong(running, static_cast<std::uint32_t>(choice)))
        return SkipAnswer::eAlreadyPending;
    if (choice != SkipChoice::eCancel) {
        std::lock_guard<std::mutex> guard(_crawlerLock);
        if (_crawler)
            _crawler->RequestAbort();
    }
    return SkipAnswer::eAccepted;
}

void SynchronizationRun::RecordChannelStates() {
    for (std::size_t i = 0; i < Count(); ++i) {
        // Loaded afresh, so that what a commit recorded (the last sync) is kept.
        ChannelInfo info;
        Win::ErrorHolder err;
        _request.db->LoadChannel(Id(i), info, err);
        if (err)
            continue;
        info.RecordSyncOutcome(_results[i] ? FlagState::eOn : FlagState::eOff);
        _request.db->SaveChannel(Id(i), info, err);
    }
}
