#pragma once
// What a synchronization run tells whoever shows it (the synchronization
// dialog, kivctl): per channel that it starts and that it finished, per
// object the crawler's progress, and the end of the run. Called on the
// run's thread; the receiver must outlive the run.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Base/Exception.h"
#include "Kiv/src/Crawler/ProgressReceiver.h"

class RunReports {
public:
    virtual ~RunReports() = default;
    // Channel index (its position in the run) starts.
    virtual void ChannelStarted(std::size_t index) = 0;
    // The progress receiver of channel index's crawl, or null for none; it
    // is destroyed when the crawl has ended.
    virtual std::unique_ptr<ProgressReceiver> MakeProgress(std::size_t index) = 0;
    // Channel index has ended with result (empty: without error); written:
    // the size of its new data (0 when its writer did not open).
    virtual void ChannelFinished(std::size_t index, const Win::ErrorHolder& result,
                                 std::uint32_t written) = 0;
    // The run is over; every result is final.
    virtual void RunEnded() = 0;
};
