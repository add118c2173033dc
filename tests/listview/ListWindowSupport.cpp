/*
 * Sets up the window system, the list window and the synthetic input that the list's tests run on.
 * A global environment starts one offscreen window system before the tests, and a ListWindow then
 * builds a parent window with the list inside it. Pen and key helpers hand events straight to a
 * widget, so their effects are there when the call returns, while Render and PumpUntil run what
 * waits in the queue. A watchdog thread guards the lifetime of its ListWindow.
 */
#include "ListWindowSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "Kiv/src/ListView/ChannelColumns.h"
#include "Kiv/src/ListView/ListClasses.h"
#include "Kiv/src/ListView/PrettyScrollBar.h"
#include "WinLib2/Text.h"
#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/MsgLoop.h"
#include "WinLib2/Window/Shell.h"
#include "WinLib2/Window/SimpleClass.h"

namespace test {
namespace {

constexpr const char16_t* kParentClass = u"ListTestParent";

// One window system for the binary, offscreen, with its own registry so
// that the list's setting is read from a file of the test's.
class ListEnvironment : public ::testing::Environment {
public:
    // The order matters: Qt reads the platform name when the application starts, so the variable
    // is set before the window system is made. The classes are registered after it, and a failure
    // there stops the set-up.
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        UseRegistryIn(_registry);
        _system = std::make_unique<Win::WindowSystem>(_argc, _argv);
        Win::ErrorHolder err;
        RegisterListClasses(err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        Win::SimpleClass parent(kParentClass);
        parent.Register(err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }
    void TearDown() override { _system.reset(); }

private:
    TempFolder _registry;
    int _argc = 1;
    // Thirteen letters and the closing null fill the 14 places. The array is writable because argv
    // is an array of non-const char pointers.
    char _name[14] = "test_listview";
    char* _argv[2] = {_name, nullptr};
    std::unique_ptr<Win::WindowSystem> _system;
};

// The initializer runs before main, which is what registers the environment in time; googletest
// owns and deletes the object.
[[maybe_unused]] ::testing::Environment* const theEnvironment =
    ::testing::AddGlobalTestEnvironment(new ListEnvironment);

class ParentFactory : public Win::ControllerFactory {
public:
    std::unique_ptr<Win::Controller> MakeController(Win::Dow) override {
        return std::make_unique<Win::Controller>();
    }
};

void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

struct Watchdog::State {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

Watchdog::Watchdog(int seconds) : _state(std::make_unique<State>()) {
    State* state = _state.get();
    state->thread = std::thread([state, seconds] {
        std::unique_lock<std::mutex> hold(state->lock);
        // The predicate covers a test that finishes before this thread starts to wait, as well as
        // spurious wake-ups. The result is false only when the time is up and finished is still
        // unset.
        if (!state->done.wait_for(hold, std::chrono::seconds(seconds), [state] { return state->finished; })) {
            std::fprintf(stderr, "watchdog: the test ran for more than %d seconds\n", seconds);
            // Ends the process without running destructors or exit handlers, which could block on
            // the thread that hangs.
            std::_Exit(3);
        }
    });
}

// The flag is set under the lock so that the wait cannot miss it. The lock is released before the
// join, because the thread needs it to return from its wait, and the join must come before State
// is freed.
Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> hold(_state->lock);
        _state->finished = true;
    }
    _state->done.notify_all();
    _state->thread.join();
}

ListWindow::ListWindow(int width, int height) : _factory(std::make_unique<ParentFactory>()) {
    Win::ErrorHolder err;
    Win::TopMaker maker(kParentClass);
    maker.SetPosition({0, 0, width, height});
    _top = maker.Create(*_factory, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    WinQt::ToWidget(_top.Handle())->resize(width, height);
    _list = TableView::Create(_top, {0, 0, width, height}, 7, &sink, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_NE(_list, nullptr);
    _images.Create(16, 16, 10, 10);
    for (int resource : {114, 113}) {
        Win::Icon icon;
        icon.Load(resource, 16, 16, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        _images.AddIcon(icon);
    }
    _list->SetImageList(&_images);
    AddChannelColumns(*_list);
    Render();
}

// Runs before the members are destroyed, so the sink, the images and the factory still exist while
// the messages left by the destruction are handled.
ListWindow::~ListWindow() {
    _top.Destroy();
    Win::ProcessPendingMessages();
}

QWidget* ListWindow::BarWidget() const {
    return WinQt::ToWidget(_list->ScrollBar()->Window().Handle());
}

void ListWindow::AddRows(int count) {
    // Names go on from the rows already there, but user values start again at 1 with each call:
    // after AddRows(3), the next call's first row is "Channel 4" with value 1.
    for (int n = 1; n <= count; ++n)
        _list->InsertRow(_list->RowCount(), Win::ToWide("Channel " + std::to_string(_list->RowCount() + 1)),
                         n);
    Render();
}

void ListWindow::Render() {
    Win::ProcessPendingMessages();
    _list->Window().Update();
    _list->ScrollBar()->Window().Update();
    Win::ProcessPendingMessages();
}

Win::Colour ListWindow::Pixel(int x, int y) const {
    return _list->Picture().PixelAt({x, y});
}

Win::Colour ListWindow::ScreenPixel(int x, int y) const {
    TempFolder folder;
    std::string path = folder.Narrow("window.png");
    EXPECT_TRUE(Win::SaveWindowPicture(_top, path));
    QImage image(QString::fromStdString(path));
    QColor colour = image.pixelColor(x, y);
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void ListWindow::SaveScreenshot(const std::string& name) const {
    const char* folder = std::getenv("LARKVALE_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Win::SaveWindowPicture(_top, std::string(folder) + "/" + name + ".png"));
}

void PenDown(QWidget* widget, QPoint at, Qt::MouseButton button) {
    Send(widget, QEvent::MouseButtonPress, at, button, button);
}

void PenMove(QWidget* widget, QPoint at) {
    Send(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

void PenUp(QWidget* widget, QPoint at) {
    Send(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void DoubleTap(QWidget* widget, QPoint at) {
    Send(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    PenUp(widget, at);
}

void Tap(QWidget* widget, QPoint at) {
    // The release is queued before the press is sent, so code that looks in the queue while it
    // handles the press finds it. The queue takes ownership of the event, hence the new.
    QCoreApplication::postEvent(
        widget, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), QPointF(widget->mapToGlobal(at)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    PenDown(widget, at);
    Win::ProcessPendingMessages();
}

void PressKey(QWidget* widget, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

bool PumpUntil(const std::function<bool()>& condition, int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // handling events. One that never holds makes this a timed pump.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace test
