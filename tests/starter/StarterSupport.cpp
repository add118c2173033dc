/*
 * Runs the starter's window inside the test process and makes its effects observable.
 * ProgramFolder puts recorders in place of the programs, StarterWindow opens a window that starts
 * them from there and replaces the fade's waits by notes of the screen, and the pen methods send
 * mouse events straight to its widget. Tests then compare Screen() with pictures composed from the
 * resources. What arrives through the message queue needs PumpUntil or Settle before it can be
 * seen.
 */
#ifdef KIV_STARTER_TESTS
#include "StarterSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/MsgLoop.h"
#include "starter/Choices.h"
#include "starter/StarterWindow.h"

namespace test {

// The condition is tested before the clock, so it gets one more look after the last round of
// messages, and one that already holds succeeds even with no time left.
bool PumpUntil(const std::function<bool()>& condition, int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        Win::ProcessPendingMessages();
        QThread::msleep(2);
    }
    return true;
}

void Settle() {
    // Handling a message may queue another, so one round might not be enough. This does not wait
    // for anything that arrives later.
    for (int round = 0; round < 3; ++round)
        Win::ProcessPendingMessages();
}

QImage StarterPicture(int number) {
    QImage picture(QStringLiteral(":/kiv/bitmap/%1.png").arg(number));
    EXPECT_FALSE(picture.isNull()) << "bitmap " << number;
    // One common format lets pixels from resources and from the screen be compared directly. A
    // missing picture is recorded as a failure and the test goes on with an empty image.
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage MenuWith(int pressedChoice) {
    QImage menu = StarterPicture(101);
    if (pressedChoice >= 0) {
        const starter::ChoiceSpec& choice = starter::kChoices[pressedChoice];
        // The painter ends with this block, so drawing on the image is finished before it is
        // returned.
        QPainter painter(&menu);
        painter.drawImage(choice.rect.left, choice.rect.top, StarterPicture(choice.pressedBitmap));
    }
    return menu;
}

ProgramFolder::ProgramFolder() {
    // The same recorder serves under both names; its record is looked up as the name with
    // ".started" added.
    for (const char* name : {"kiv", "kivbrowser"})
        std::filesystem::copy_file(ProgramPath("starter_Recorder"), _folder.Path() / name);
}

std::string ProgramFolder::StartedWith(const std::string& program) const {
    return ReadWholeFile(_folder.Path() / (program + ".started"));
}

std::string ProgramFolder::WaitForStart(const std::string& program) const {
    std::filesystem::path started = _folder.Path() / (program + ".started");
    // Waits for content and not just for the file, which may exist before its text is written.
    // After a timeout the result is whatever is there, possibly empty.
    PumpUntil([&] { return std::filesystem::exists(started) && !ReadWholeFile(started).empty(); });
    return ReadWholeFile(started);
}

StarterWindow::StarterWindow() {
    Win::ErrorHolder err;
    starter::RegisterStarterClass(err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    starter::StarterOptions options;
    options.programFolder = programs.Wide();
    // Returns at once, so a fade takes no real time and its steps can be examined afterwards. The
    // closure refers to this object, which can be neither copied nor moved.
    options.pause = [this](int milliseconds) { pauses.push_back({milliseconds, Screen()}); };
    // Kept as a member because the window is made from a reference to it; declared before _window,
    // it is also destroyed after it.
    _factory = std::make_unique<starter::StarterControllerFactory>(options);
    _window = starter::CreateStarterWindow(*_factory, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    _widget = WinQt::ToWidget(_window.Handle());
    EXPECT_TRUE(PumpUntil([this] { return IsOpen(); }));
    Settle();
}

StarterWindow::~StarterWindow() {
    // The widget pointer clears itself when the widget is deleted, so a window that has gone is
    // not destroyed again.
    if (_widget)
        _window.Destroy();
    Settle();
}

QImage StarterWindow::Screen() const {
    // Draws the widget afresh. Once it is gone the result is an empty image, which matches no
    // expected picture.
    return _widget ? _widget->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

void StarterWindow::SaveScreenshot(const std::string& name) const {
    const char* folder = std::getenv("LARKVALE_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Screen().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"), "PNG"));
}

namespace {

void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    // The event is handled before this returns, so a test can look at the screen right after a pen
    // call. The widget must still exist.
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

void StarterWindow::PenDown(QPoint at) {
    // Following Qt's rule, a press counts its own button among those held, a move names no button,
    // and a release no longer lists the one let go.
    Send(_widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void StarterWindow::PenMove(QPoint at) {
    Send(_widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

void StarterWindow::PenUp(QPoint at) {
    Send(_widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void StarterWindow::Tap(QPoint at) {
    PenDown(at);
    PenUp(at);
}

}  // namespace test
#endif
