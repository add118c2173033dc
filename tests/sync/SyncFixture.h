#pragma once
// Runs of the synchronization over channels of a fresh store, with reports
// recorded for the test to look at.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Kiv/src/Sync/RunReports.h"
#include "Kiv/src/Sync/SynchronizationRun.h"
#include "crawler/CrawlFixture.h"

namespace test {

// Records what a run reports; onBytes, when set, is called with the
// channel's index at every body read of that channel.
class RecordedReports final : public RunReports {
public:
    std::vector<std::string> events;
    std::function<void(std::size_t index)> onStarted;
    std::function<void(std::size_t index)> onBytes;

    void ChannelStarted(std::size_t index) override {
        events.push_back("start " + std::to_string(index));
        if (onStarted)
            onStarted(index);
    }
    std::unique_ptr<ProgressReceiver> MakeProgress(std::size_t index) override {
        return std::make_unique<Progress>(*this, index);
    }
    void ChannelFinished(std::size_t index, const Win::ErrorHolder& result, std::uint32_t) override {
        events.push_back("end " + std::to_string(index) + (result ? " " + Win::ToNarrow(result.Text()) : ""));
    }
    void RunEnded() override { events.push_back("run ended"); }

private:
    class Progress final : public ProgressReceiver {
    public:
        Progress(RecordedReports& reports, std::size_t index) : _reports(reports), _index(index) {}
        void QueueLength(std::size_t) override {}
        void CurrentUrl(const std::u16string&) override {}
        void Bytes(std::uint32_t received, std::uint32_t) override {
            if (received > 0 && _reports.onBytes)
                _reports.onBytes(_index);
        }
        void ObjectDone(std::uint32_t) override {}

    private:
        RecordedReports& _reports;
        std::size_t _index;
    };
};

class SyncTest : public CrawlTest {
protected:
    // Runs the channels on a thread of their own, as a dialog does, and
    // records the channels' states at the end.
    void Synchronize(SynchronizationRun& run) {
        Win::ErrorHolder err;
        run.LoadChannels(err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        std::thread thread([&run] { run.Run(); });
        thread.join();
        run.RecordChannelStates();
    }

    RunRequest Request(std::vector<ChannelId> channels) {
        RunRequest request;
        request.db = _db.get();
        request.channels = std::move(channels);
        return request;
    }

    static std::string ResultText(const SynchronizationRun& run, std::size_t index) {
        return Win::ToNarrow(run.Result(index).Text());
    }

    ChannelInfo Load(ChannelId id) {
        ChannelInfo info;
        Win::ErrorHolder err;
        _db->LoadChannel(id, info, err);
        EXPECT_FALSE(err);
        return info;
    }

    RecordedReports _reports;
};

}  // namespace test
