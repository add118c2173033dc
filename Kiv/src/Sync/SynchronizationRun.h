#pragma once
// One synchronization run over a list of channels: connects, then for each
// channel opens its writer, crawls, and commits or reverts; the results and
// the skip requests of the user live here. Owns the channels' settings and
// results; the store and the reports must outlive the run.
// Threads: Run on the synchronization thread, RequestSkip on any other;
// the rest on the owner's thread, LoadChannels before Run and
// RecordChannelStates after it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Base/Exception.h"
#include "Kiv/src/Sync/RunReports.h"
#include "Kiv/src/Sync/RunRequest.h"
#include "Kiv/src/Sync/RunSettings.h"
#include "Shared/src/Channel/ChInfo.h"

class ClassicCrawler;
class KivDbClient;

// The user's answer to "skip": its values are those of the abort state.
enum class SkipChoice : std::uint32_t { eSkipCurrent = 0, eSkipAll = 1, eCancel = 2 };
enum class SkipAnswer { eAccepted, eAlreadyPending };

inline constexpr Win::FixedException kNotSynchronized{u"Channel wasn't synchronized."};

class SynchronizationRun {
public:
    SynchronizationRun(RunRequest request, RunReports& reports);
    ~SynchronizationRun();
    SynchronizationRun(const SynchronizationRun&) = delete;
    SynchronizationRun& operator=(const SynchronizationRun&) = delete;

    // Loads every channel's settings in order and sets every result to
    // "Channel wasn't synchronized.". On failure err holds the first
    // channel's error that did not load, and the run must not start.
    void LoadChannels(Win::ErrorHolder& err);

    std::size_t Count() const { return _request.channels.size(); }
    ChannelId Id(std::size_t index) const { return _request.channels[index]; }
    const ChannelInfo& Channel(std::size_t index) const { return _channels[index]; }
    // Final once the run has ended.
    const Win::ErrorHolder& Result(std::size_t index) const { return _results[index]; }
    bool AnyFailed() const;

    // RunSynchronization: the whole run, reporting as it goes.
    void Run();

    // Skips the current channel or all remaining ones, or nothing (eCancel),
    // unless a skip is pending already.
    SkipAnswer RequestSkip(SkipChoice choice);
    // Whether a skip was requested that the run has not yet carried out.
    bool SkipPending() const { return _abortState.load() != kRunning; }

    // Records each channel's outcome in its stored settings: the
    // not-synchronized bit set after an error, cleared otherwise; the
    // settings-changed bit stays as the commit left it. Channels that no
    // longer load are passed over.
    void RecordChannelStates();

private:
    enum class Next { eGoOn, eStop };
    static constexpr std::uint32_t kRunning = 2;

    void SynchronizeChannels(const RunSettings& settings);
    Next SynchronizeChannel(std::size_t index, const RunSettings& settings);
    void CrawlAndDecide(std::size_t index, const RunSettings& settings, KivDbClient& writer,
                        Win::ErrorHolder& result);
    void Publish(ClassicCrawler* crawler);
    void AbortOverdueCrawl();

    RunRequest _request;
    RunReports& _reports;
    std::vector<ChannelInfo> _channels;
    std::vector<Win::ErrorHolder> _results;
    // 2 running normally, 0 skip the current channel, 1 skip all remaining.
    std::atomic<std::uint32_t> _abortState{kRunning};
    std::mutex _crawlerLock;
    ClassicCrawler* _crawler = nullptr;  // published while it crawls, under _crawlerLock
    bool _overdue = false;               // the time limit passed by one TimeOut; under _crawlerLock
};
