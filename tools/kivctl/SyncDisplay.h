#pragma once
// How "kivctl sync" shows a run: on a terminal one live line with the
// channel, the URL being fetched, the bytes received of the announced length
// and the objects in queue; otherwise one line per channel as it ends.
// Reports arrive on the run's thread; WaitForEnd is called on another.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Kiv/src/Sync/RunReports.h"
#include "Kiv/src/Sync/SynchronizationRun.h"

namespace kivctl {

enum class DisplayMode { eLines, eLive };
enum class Redraw { eNow, eWhenDue };

class SyncDisplay final : public RunReports {
public:
    explicit SyncDisplay(DisplayMode mode) : _mode(mode) {}

    // Takes the names of the run's channels; before the run starts.
    void ShowChannelsOf(const SynchronizationRun& run);
    // True when the run ended within limit.
    bool WaitForEnd(std::chrono::milliseconds limit);

    void ChannelStarted(std::size_t index) override;
    std::unique_ptr<ProgressReceiver> MakeProgress(std::size_t index) override;
    void ChannelFinished(std::size_t index, const Win::ErrorHolder& result, std::uint32_t written) override;
    void RunEnded() override;

    // The live line's parts, set by the channel's progress receiver.
    struct Live {
        std::u16string url;
        std::uint32_t received = 0;
        std::uint32_t announced = 0;
        std::size_t waiting = 0;
        std::uint32_t objects = 0;
    };
    void Update(const Live& live, Redraw redraw);

private:
    std::string ChannelLabel(std::size_t index) const;
    void DrawLive(const Live& live);
    void ClearLive();

    DisplayMode _mode;
    std::vector<std::string> _labels;
    std::size_t _current = 0;
    Live _last;
    std::chrono::steady_clock::time_point _drawn{};
    bool _liveShown = false;

    std::mutex _endLock;
    std::condition_variable _endChanged;
    bool _ended = false;
};

}  // namespace kivctl
