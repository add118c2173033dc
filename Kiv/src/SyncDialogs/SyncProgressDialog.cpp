/*
 * Runs the synchronization on a thread of its own and mirrors its progress in the dialog.
 * OnInitDialog loads the channels, fills the list, attaches the relay and starts the thread. Two
 * posted messages then drive the dialog: kProgressChanged updates what differs from _shown, and
 * kRunEnded leads to EndOfRun, which shows the problems and closes the dialog. While the run goes
 * on, the OK command and the close request only ask it to skip, and the dialog stays until the run
 * reports its end.
 */
#include "Kiv/src/SyncDialogs/SyncProgressDialog.h"

#include <chrono>

#include "Kiv/src/Dialogs/WarningBox.h"
#include "Kiv/src/SyncDialogs/AbortDialog.h"
#include "Kiv/src/SyncDialogs/ProblemsDialog.h"
#include "Kiv/src/SyncDialogs/SyncResources.h"
#include "Platform/MessageBox/MessageBox.h"
#include "Shared/src/Channel/SizeText.h"
#include "WinLib2/Window/MsgLoop.h"

namespace {

using namespace SyncDialogIds;

constexpr std::chrono::milliseconds kThreadStopLimit{2000};
constexpr std::chrono::milliseconds kStopPoll{10};
constexpr int kNameColumnPercent = 63;
constexpr Win::Colour kTransparent{255, 0, 255};

RunRequest MakeRequest(KivDb& db, std::vector<ChannelId> channels, const SyncOptions& options) {
    RunRequest request;
    request.db = &db;
    request.channels = std::move(channels);
    request.images = options.images;
    request.files = options.files;
    return request;
}

void ShowSkipAlreadyPending(Win::Dow dialog) {
    Platform::MessageRequest request;
    request.owner = dialog.Handle();
    request.text = u"Your request to abort the synchronization process has already been signaled.";
    request.caption = u"Abort";
    Platform::ShowMessage(request);
}

}  // namespace

// channels.size() has to be read before the list is moved into the request, and _run takes a
// reference to _relay, so _relay must be declared before _run.
SyncProgressDialog::SyncProgressDialog(KivDb& db, std::vector<ChannelId> channels, const SyncOptions& options)
    : _db(db), _relay(channels.size()), _run(MakeRequest(db, std::move(channels), options), _relay) {}

SyncProgressDialog::~SyncProgressDialog() {
    // Should OnDestroy not have run, the thread is still stopped before the members it uses are
    // destroyed.
    StopThread();
}

bool SyncProgressDialog::OnInitDialog() {
    Win::InitDialog(Window(), true, true);
    Window().SetText(u"Larkvale");
    PrepareList();
    Win::ErrorHolder err;
    _run.LoadChannels(err);
    if (err) {
        ShowWarning(Window(), err.Text(), u"Init");
        // The thread has not been started here; OnCommand, OnClose and OnDestroy recognise this
        // case by Started().
        EndDialog(Win::kIdCancel);
        return true;
    }
    for (std::size_t i = 0; i < _run.Count(); ++i) {
        const int row = _list.InsertItem(static_cast<int>(i), _run.Channel(i).Name());
        _list.SetItemImage(row, SyncPictures::eWaiting);
    }
    // A new row starts as eWaiting without a size, just like the rows inserted above, so the first
    // ShowProgress touches only what has changed since.
    _shown.rows.resize(_run.Count());
    // Attaching must come before the start: the relay drops the end message when it has no dialog,
    // and a short run could then end unnoticed.
    _relay.Attach(Window());
    _thread.Start([this] { _run.Run(); });
    return true;
}

void SyncProgressDialog::PrepareList() {
    _list = Win::ListView(Window().Child(kChannelList).Handle());
    _list.SetFullRowSelect(true);
    Win::DdBitmap strip;
    Win::ErrorHolder missing;
    strip.Load(SyncPictures::kStateImages, missing);
    _stateImages.Create(SyncPictures::kStateImageSize, SyncPictures::kStateImageSize, 4, 0);
    _stateImages.AddMasked(strip, kTransparent);
    _list.SetSmallImages(_stateImages);
    const int usable = _list.ClientRect().Width() - Win::ListView::ScrollBarWidth() - 2;
    // With 200 usable pixels the name gets 200 * 63 / 100 = 126, and the size column takes the
    // remaining 74.
    const int name = usable * kNameColumnPercent / 100;
    _list.InsertColumn(0, u"Name", name);
    _list.InsertColumn(1, u"Size", usable - name, Win::ColumnAlign::eRight);
}

bool SyncProgressDialog::OnCommand(int id) {
    if (id != Win::kIdOk)
        return false;
    if (_ended || !_thread.Started())
        return true;
    if (_run.SkipPending())
        ShowPendingSkip();
    else
        AskToSkip();
    return true;
}

void SyncProgressDialog::AskToSkip() {
    // The question handles messages while it is open, so the run's end can arrive meanwhile.
    // _asking makes OnUserMessage note it in _endWaiting, and it is dealt with once the question
    // has closed.
    _asking = true;
    _run.RequestSkip(AskSkipChoice(Window()));
    _asking = false;
    if (_endWaiting)
        EndOfRun();
}

void SyncProgressDialog::ShowPendingSkip() {
    _asking = true;
    ShowSkipAlreadyPending(Window());
    _asking = false;
    if (_endWaiting)
        EndOfRun();
}

bool SyncProgressDialog::OnClose() {
    if (_ended || !_thread.Started())
        return false;
    // Returning true below keeps the window open; the actual closing comes from EndOfRun.
    _closing = true;
    SkipAllForClosing();
    return true;
}

// A skip of the current channel that is still pending holds the skip of
// all back; it is asked for again as the run goes on.
void SyncProgressDialog::SkipAllForClosing() {
    if (!_closeSkipGiven && _run.RequestSkip(SkipChoice::eSkipAll) == SkipAnswer::eAccepted)
        _closeSkipGiven = true;
}

bool SyncProgressDialog::OnUserMessage(unsigned message, std::uintptr_t, std::intptr_t) {
    if (message == SyncMessages::kProgressChanged) {
        ShowProgress();
        return true;
    }
    if (message == SyncMessages::kRunEnded) {
        if (_asking)
            _endWaiting = true;
        else
            EndOfRun();
        return true;
    }
    return false;
}

void SyncProgressDialog::ShowProgress() {
    // Taking the view also lets the relay post again, so it must be done for each
    // kProgressChanged, or no further one would come.
    ProgressView view = _relay.TakeView();
    for (std::size_t i = 0; i < view.rows.size() && i < _shown.rows.size(); ++i)
        ShowRow(i, view.rows[i]);
    if (view.current && view.current != _shown.current)
        _list.EnsureVisible(static_cast<int>(*view.current));
    if (view.url != _shown.url)
        Window().Child(kUrlEdit).SetText(view.url);
    Win::ProgressBar(Window().Child(kProgressBar).Handle()).SetPosition(view.bar);
    if (view.bytes != _shown.bytes)
        Window().Child(kBytesText).SetText(view.bytes);
    if (view.queue != _shown.queue)
        Window().Child(kQueueText).SetText(view.queue);
    // The old view is replaced last, because ShowRow and the comparisons above need it.
    _shown = std::move(view);
    // This is where a skip of all that was not accepted is tried again.
    if (_closing)
        SkipAllForClosing();
}

void SyncProgressDialog::ShowRow(std::size_t index, const ProgressView::Row& row) {
    const ProgressView::Row& shown = _shown.rows[index];
    const int item = static_cast<int>(index);
    if (row.image != shown.image)
        _list.SetItemImage(item, row.image);
    if (row.size != shown.size)
        _list.SetItemText(item, 1, row.size ? SizeText(*row.size) : u"");
}

void SyncProgressDialog::EndOfRun() {
    if (_ended)
        return;
    // Set before the problems dialog opens, since messages are handled while that dialog is up and
    // the end must not be processed twice.
    _ended = true;
    _endWaiting = false;
    // Fetches what was reported last, including changes whose message has not been handled yet.
    ShowProgress();
    // Someone who closed the dialog early is not shown the problems.
    if (!_closing && _run.AnyFailed())
        ShowSyncProblems(Window(), _db, _run);
    _relay.Detach();
    // This wait is limited to two seconds; if the thread needs longer, StopThread goes on waiting
    // when the window is destroyed.
    _thread.WaitForEnd(kThreadStopLimit);
    EndDialog(Win::kIdOk);
}

void SyncProgressDialog::OnDestroy() {
    StopThread();
    // The states are recorded after the thread has ended, so the run is no longer in use there. A
    // run that never started has none to record.
    if (_thread.Started())
        _run.RecordChannelStates();
}

// The run is asked to skip all remaining channels until it has ended, and
// the messages of the window system are handled meanwhile: the run may be
// waiting for a message box.
void SyncProgressDialog::StopThread() {
    // Detaching first keeps the thread from posting to a window that is going away.
    _relay.Detach();
    while (!_thread.WaitForEnd(kStopPoll)) {
        _run.RequestSkip(SkipChoice::eSkipAll);
        Win::ProcessPendingMessages();
    }
}
