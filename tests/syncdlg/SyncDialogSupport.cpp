/*
 * Drives modal dialogs from timers that fire inside the dialogs' own event loops, because the
 * test's thread is held in those loops meanwhile. SetUp arms the watchdog; the test then adds
 * steps and starts the script, which looks every few milliseconds and tests the condition of the
 * next step only. TearDown halts the watchdog and runs what is still queued while the fixture's
 * members exist. Message boxes are recorded and answered under a lock, as they may come from any
 * thread.
 */
#include "SyncDialogSupport.h"

#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "WinLib2/Qt/DialogWidget.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Text.h"
#include "WinLib2/Window/MsgLoop.h"
#include "WinLib2/Window/Shell.h"
#include "WindowSystemEnvironment.h"

namespace test {

namespace {

// Shorter than the 30 seconds the site holds a page at most, so a forgotten release shows up as a
// watchdog failure first.
constexpr int kWatchdogMilliseconds = 20000;
constexpr int kLookMilliseconds = 5;

}  // namespace

ShownMessages::ShownMessages() {
    _previous = Platform::SetMessageShower([this](const Platform::MessageRequest& request) {
        std::lock_guard<std::mutex> guard(_lock);
        _shown.push_back(request);
        return Platform::MessageAnswer::eOk;
    });
}

ShownMessages::~ShownMessages() {
    // Put back before the members go, since the installed function refers to this object.
    Platform::SetMessageShower(std::move(_previous));
}

std::vector<Platform::MessageRequest> ShownMessages::Shown() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _shown;
}

std::vector<std::u16string> ShownMessages::TextsWithCaption(const std::u16string& caption) const {
    std::vector<std::u16string> texts;
    for (const Platform::MessageRequest& request : Shown()) {
        if (request.caption == caption)
            texts.push_back(request.text);
    }
    return texts;
}

Script& Script::When(std::function<bool()> condition, std::function<void()> action) {
    _steps.push_back({std::move(condition), std::move(action)});
    return *this;
}

void Script::Start() {
    QTimer::singleShot(kLookMilliseconds, &_looks, [this] { Look(); });
}

// Final for this script. A look already planned still fires, but returns at once.
void Script::Stop() {
    _stopped = true;
    everyLook = nullptr;
}

// The next look is planned before the action, which may run a dialog's loop.
void Script::Look() {
    if (_stopped)
        return;
    if (everyLook)
        everyLook();
    if (_next < _steps.size() && _steps[_next].condition()) {
        // The step counts as taken before its action runs; a look inside a nested loop would
        // otherwise take it again.
        Step& step = _steps[_next++];
        QTimer::singleShot(kLookMilliseconds, &_looks, [this] { Look(); });
        step.action();
        return;
    }
    QTimer::singleShot(kLookMilliseconds, &_looks, [this] { Look(); });
}

void SyncDialogTest::SetUp() {
    _watchdog.setSingleShot(true);
    _watchdog.setInterval(kWatchdogMilliseconds);
    QObject::connect(&_watchdog, &QTimer::timeout, [this] {
        ADD_FAILURE() << "dialogs were still open when the watchdog fired";
        // A run waiting on a held page must get its answer before its dialog can end.
        _site.ReleaseAll();
        // The innermost first; each end lets the next loop out.
        QTimer* closer = new QTimer(&_watchdog);
        QObject::connect(closer, &QTimer::timeout, [] {
            if (WinQt::DialogWidget* dialog = WinQt::DialogOf(Win::ActiveModalDialog()))
                dialog->End(-2);
        });
        // Repeats, as each tick ends only one dialog; the timer belongs to the watchdog and goes
        // with it.
        closer->start(50);
    });
    _watchdog.start();
}

void SyncDialogTest::TearDown() {
    _watchdog.stop();
    EXPECT_FALSE(Win::ActiveModalDialog());
    _site.ReleaseAll();
    // Looks still planned must not outlive the script.
    Win::ProcessPendingMessages();
}

ChannelId SyncDialogTest::SiteChannel(const std::string& path, const std::u16string& name) {
    return NewChannel(_site.Url(path), name);
}

ChannelInfo SyncDialogTest::Load(ChannelId id) {
    ChannelInfo info;
    Win::ErrorHolder err;
    _db->LoadChannel(id, info, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    return info;
}

Win::Dow SyncDialogTest::ActiveDialogWith(int id) {
    const Win::Dow dialog = Win::ActiveModalDialog();
    return dialog && dialog.Child(id) ? dialog : Win::Dow();
}

Win::ListView SyncDialogTest::ListOf(Win::Dow dialog) {
    // The progress dialog and the problems dialog both have their list under this id.
    return Win::ListView(dialog.Child(1015).Handle());
}

QWidget* SyncDialogTest::WidgetOf(Win::Dow window) {
    return WinQt::ToWidget(window.Handle());
}

void SyncDialogTest::Click(Win::Dow dialog, int id) {
    Win::Button(dialog.Child(id).Handle()).Click();
}

void SyncDialogTest::Screenshot(Win::Dow window, const std::string& name) {
    const char* folder = std::getenv("LARKVALE_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Win::SaveWindowPicture(window, std::string(folder) + "/" + name + ".png"));
}

std::string Narrow(const std::u16string& text) {
    return Win::ToNarrow(text);
}

}  // namespace test
