/*
 * Callbacks from the run describe their change as a lambda, which Report applies to the shared
 * view under _lock before PostChanged tells the dialog. TakeView clears _changePosted in the same
 * hold of the lock that copies the view, so a change is either in that copy or posts a new
 * message. A burst of reports thus costs the dialog one message.
 */
#include "Kiv/src/SyncDialogs/ProgressRelay.h"

#include "Kiv/src/Crawler/ProgressReceiver.h"
#include "Shared/src/Channel/SizeText.h"
#include "WinLib2/Text.h"

namespace {

constexpr int kFullBar = 100;

// One channel's receiver: the object's URL, bytes and the queue, and the
// row's size as the channel's data grows. At its end the texts and the bar
// are emptied and the row keeps the last size.
class DialogProgress final : public ProgressReceiver {
public:
    DialogProgress(ProgressRelay& relay, std::size_t row) : _relay(relay), _row(row) {}
    ~DialogProgress() override {
        _relay.Report([this](ProgressView& view) {
            view.url.clear();
            view.bytes.clear();
            view.queue.clear();
            view.bar = 0;
            // Without a finished object _written is empty, and the row's size is left as it is.
            if (_written)
                view.rows[_row].size = _written;
        });
    }

    void QueueLength(std::size_t waiting) override {
        _relay.Report([waiting](ProgressView& view) {
            view.queue = u"Objects in queue: " + Win::ToWide(std::to_string(waiting));
        });
    }
    void CurrentUrl(const std::u16string& url) override {
        // Capturing url by reference is enough, because Report runs the change before it returns.
        _relay.Report([&url](ProgressView& view) {
            view.url = url;
            view.bar = 0;
            view.bytes.clear();
        });
    }
    void Bytes(std::uint32_t received, std::uint32_t announced) override {
        _relay.Report([received, announced](ProgressView& view) {
            // 50000 of 200000 bytes give 25. The product is taken in 64 bits because it would
            // overflow 32 bits above 42949672 bytes. With no announced length the bar stays where
            // it is.
            if (announced != 0)
                view.bar = static_cast<int>(static_cast<std::uint64_t>(received) * kFullBar / announced);
            view.bytes = SizeText(received);
        });
    }
    void ObjectDone(std::uint32_t written) override {
        _written = written;
        _relay.Report([this, written](ProgressView& view) { view.rows[_row].size = written; });
    }

private:
    ProgressRelay& _relay;
    std::size_t _row;
    std::optional<std::uint32_t> _written;
};

}  // namespace

ProgressRelay::ProgressRelay(std::size_t channels) {
    // Reports index the rows unchecked, so the indexes they pass must stay below channels.
    _view.rows.resize(channels);
}

void ProgressRelay::Attach(Win::Dow dialog) {
    std::lock_guard<std::mutex> guard(_lock);
    _dialog = dialog;
}

void ProgressRelay::Detach() {
    // A report that holds the lock finishes its post first; later ones still change the view but
    // find no dialog.
    std::lock_guard<std::mutex> guard(_lock);
    _dialog = Win::Dow();
}

ProgressView ProgressRelay::TakeView() {
    std::lock_guard<std::mutex> guard(_lock);
    _changePosted = false;
    return _view;
}

void ProgressRelay::PostChanged() {
    // Without a dialog the flag stays false, so changes made before Attach do not hold back the
    // first post after it.
    if (_changePosted || !_dialog)
        return;
    _changePosted = true;
    _dialog.Post(SyncMessages::kProgressChanged);
}

void ProgressRelay::ChannelStarted(std::size_t index) {
    Report([index](ProgressView& view) {
        view.rows[index].image = SyncPictures::eSynchronizing;
        view.current = index;
    });
}

std::unique_ptr<ProgressReceiver> ProgressRelay::MakeProgress(std::size_t index) {
    return std::make_unique<DialogProgress>(*this, index);
}

void ProgressRelay::ChannelFinished(std::size_t index, const Win::ErrorHolder& result,
                                    std::uint32_t written) {
    const bool failed = static_cast<bool>(result);
    Report([index, failed, written](ProgressView& view) {
        view.rows[index].image = failed ? SyncPictures::eFailed : SyncPictures::eSynchronized;
        view.rows[index].size = written;
    });
}

void ProgressRelay::RunEnded() {
    // The end changes nothing in the view and is posted even while a progress message is
    // outstanding, so it cannot be merged away.
    std::lock_guard<std::mutex> guard(_lock);
    if (_dialog)
        _dialog.Post(SyncMessages::kRunEnded);
}
