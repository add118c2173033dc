/*
 * Turns the reports of a synchronization run into terminal output. Each channel gets a
 * LiveProgress, which gathers the figures and passes them to Update; Update keeps the latest set
 * and, in live mode, redraws the line. ChannelFinished then replaces the live line with a lasting
 * one. Only _ended is shared under a lock, so the other fields belong to the run's thread once it
 * has started, and ShowChannelsOf has to come before that.
 */
#include "tools/kivctl/SyncDisplay.h"

#include <cstdio>

#include "Platform/Terminal/TerminalSize.h"
#include "Shared/src/Channel/ChannelId.h"
#include "Shared/src/Channel/SizeText.h"
#include "WinLib2/Text.h"

namespace kivctl {
namespace {

constexpr std::chrono::milliseconds kRedrawPause{100};

class LiveProgress final : public ProgressReceiver {
public:
    explicit LiveProgress(SyncDisplay& display) : _display(display) {}

    // Does not redraw: the new count shows when a later report draws the line.
    void QueueLength(std::size_t waiting) override { _live.waiting = waiting; }
    void CurrentUrl(const std::u16string& url) override {
        _live.url = url;
        _live.received = _live.announced = 0;
        _display.Update(_live, Redraw::eNow);
    }
    void Bytes(std::uint32_t received, std::uint32_t announced) override {
        _live.received = received;
        _live.announced = announced;
        _display.Update(_live, Redraw::eWhenDue);
    }
    void ObjectDone(std::uint32_t) override {
        ++_live.objects;
        _display.Update(_live, Redraw::eWhenDue);
    }

private:
    SyncDisplay& _display;
    SyncDisplay::Live _live;
};

std::string Size(std::uint32_t bytes) {
    return Win::ToNarrow(SizeText(bytes));
}

}  // namespace

void SyncDisplay::ShowChannelsOf(const SynchronizationRun& run) {
    _labels.clear();
    for (std::size_t i = 0; i < run.Count(); ++i)
        _labels.push_back(Win::ToNarrow(ChannelIdText(run.Id(i)) + u" " + run.Channel(i).Name()));
}

std::string SyncDisplay::ChannelLabel(std::size_t index) const {
    return "[" + std::to_string(index + 1) + "/" + std::to_string(_labels.size()) + "] " + _labels[index];
}

void SyncDisplay::ChannelStarted(std::size_t index) {
    _current = index;
    _last = Live();
    if (_mode == DisplayMode::eLive)
        DrawLive(_last);
}

std::unique_ptr<ProgressReceiver> SyncDisplay::MakeProgress(std::size_t) {
    return std::make_unique<LiveProgress>(*this);
}

void SyncDisplay::Update(const Live& live, Redraw redraw) {
    // Kept in line mode too, because ChannelFinished takes its object count from here.
    _last = live;
    if (_mode != DisplayMode::eLive)
        return;
    auto time = std::chrono::steady_clock::now();
    // A report 40 ms after the last drawing is only remembered, one after 100 ms is drawn. A new
    // URL comes with eNow and skips this pause.
    if (redraw == Redraw::eWhenDue && time - _drawn < kRedrawPause)
        return;
    _drawn = time;
    DrawLive(live);
}

void SyncDisplay::DrawLive(const Live& live) {
    std::string line = ChannelLabel(_current) + "  " + Win::ToNarrow(live.url) + "  " + Size(live.received);
    if (live.announced != 0)
        line += " of " + Size(live.announced);
    line += "  objects in queue: " + std::to_string(live.waiting);
    std::size_t columns = Platform::TerminalColumns();
    // One column stays free, so 80 columns show at most 79 characters. A line that wrapped could
    // not be wiped, since \r goes back only to the start of the last row.
    if (line.size() >= columns)
        line.resize(columns - 1);
    std::printf("\r\x1b[K%s", line.c_str());
    std::fflush(stdout);
    _liveShown = true;
}

void SyncDisplay::ClearLive() {
    if (!_liveShown)
        return;
    std::printf("\r\x1b[K");
    _liveShown = false;
}

void SyncDisplay::ChannelFinished(std::size_t index, const Win::ErrorHolder& result, std::uint32_t written) {
    ClearLive();
    std::printf("%s: %u objects, %s%s\n", ChannelLabel(index).c_str(), _last.objects, Size(written).c_str(),
                result ? ", with an error" : "");
    std::fflush(stdout);
}

void SyncDisplay::RunEnded() {
    ClearLive();
    std::fflush(stdout);
    std::lock_guard<std::mutex> guard(_endLock);
    _ended = true;
    _endChanged.notify_all();
}

bool SyncDisplay::WaitForEnd(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(_endLock);
    // The condition is tested before waiting, so an end reported before this call is not missed.
    return _endChanged.wait_for(lock, limit, [this] { return _ended; });
}

}  // namespace kivctl
