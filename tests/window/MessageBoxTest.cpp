// The window system shows message boxes as Qt message boxes, from any
// thread, owned by the window the request names.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <optional>
#include <thread>

#include "Platform/MessageBox/MessageBox.h"
#include "WindowTestSupport.h"

namespace {

using test::CallLog;

// A copy of what the box showed, taken while it is open, because the test reads it after the box
// has closed. The owner is only compared, never owned.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* owner = nullptr;
};

// Waits on the event loop for the modal message box, notes it and presses
// button; closes any modal window when none comes in time.
class BoxPresser {
public:
    // Must be built before the box is asked for, since showing it blocks until a button is
    // pressed. The modal box runs an event loop of its own, and the timer looks from there every 5
    // ms. The timer is a member, so the connection that holds this ends with the object.
    explicit BoxPresser(QMessageBox::StandardButton button) : _button(button) {
        _timer.setInterval(5);
        QObject::connect(&_timer, &QTimer::timeout, [this] { Look(); });
        _timer.start();
    }
    // Stays empty when no message box was found, which the tests check before reading it.
    std::optional<SeenBox> seen;

private:
    // A look that finds no message box is only counted. After 2000 of them, at least 10 seconds at
    // 5 ms each, any open modal window is closed so that the blocked call can return and the test
    // can fail instead of hanging.
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            if (++_looks > 2000 && QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        // The box is noted before the click, which ends it, and the timer is stopped first, so one
        // presser answers one box.
        seen = SeenBox{box->windowTitle(), box->text(), box->standardButtons(), box->icon(),
                       box->parentWidget()};
        _timer.stop();
        // The button must be one the box has, because button() returns null for any other.
        box->button(_button)->click();
    }

    QMessageBox::StandardButton _button;
    QTimer _timer;
    int _looks = 0;
};

// Each case follows one request both ways: its buttons and icon as Qt shows them, and the pressed
// button back as an answer.
TEST(QtMessageBox, ShowsTheRequestOwnedByItsWindowAndAnswersTheButtonPressed) {
    CallLog log;
    test::TestWindow owner(log);
    struct Case {
        Platform::MessageButtons buttons;
        Platform::MessageIcon icon;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon shownIcon;
        QMessageBox::StandardButton pressed;
        Platform::MessageAnswer answer;
    };
    // Between them the cases use each of the four icons and press a different button each time, so
    // a fixed answer could not pass.
    const Case cases[] = {
        {Platform::MessageButtons::eOk, Platform::MessageIcon::eWarning, QMessageBox::Ok,
         QMessageBox::Warning, QMessageBox::Ok, Platform::MessageAnswer::eOk},
        {Platform::MessageButtons::eYesNo, Platform::MessageIcon::eQuestion,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No,
         Platform::MessageAnswer::eNo},
        {Platform::MessageButtons::eRetryCancel, Platform::MessageIcon::eError,
         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Critical, QMessageBox::Retry,
         Platform::MessageAnswer::eRetry},
        {Platform::MessageButtons::eYesNoCancel, Platform::MessageIcon::eInformation,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Information,
         QMessageBox::Cancel, Platform::MessageAnswer::eCancel},
    };
    for (const Case& c : cases) {
        // A new presser for each case, as the last one stopped its timer after its box.
        BoxPresser presser(c.pressed);
        Platform::MessageRequest request;
        request.owner = owner.window.Handle();
        request.caption = u"Synchronize";
        request.text = u"Could not synchronize.\n\nNo connection";
        request.buttons = c.buttons;
        request.icon = c.icon;
        EXPECT_EQ(Platform::ShowMessage(request), c.answer);
        ASSERT_TRUE(presser.seen);
        EXPECT_EQ(presser.seen->title, QString("Synchronize"));
        EXPECT_EQ(presser.seen->text, QString("Could not synchronize.\n\nNo connection"));
        EXPECT_EQ(presser.seen->buttons, c.shown);
        EXPECT_EQ(presser.seen->icon, c.shownIcon);
        EXPECT_EQ(presser.seen->owner, test::WidgetOf(owner.window));
    }
}

// The asking thread blocks in ShowMessage while this one pumps events, shows the box and lets the
// presser answer it.
TEST(QtMessageBox, ABoxAskedForOnAnotherThreadIsShownOnTheUiThread) {
    BoxPresser presser(QMessageBox::Yes);
    std::atomic<bool> done{false};
    // Needs no lock: the other thread writes it before setting done, and it is read here only
    // after the join. It starts as eOk, so an answer that was never written would not pass for
    // eYes.
    Platform::MessageAnswer answer = Platform::MessageAnswer::eOk;
    std::thread asker([&] {
        Platform::MessageRequest request;
        request.text = u"Stop?";
        request.buttons = Platform::MessageButtons::eYesNo;
        answer = Platform::ShowMessage(request);
        done = true;
    });
    bool answered = test::PumpUntil([&] { return done.load(); }, 20000);
    // Joined before any fatal check, because leaving the test with a thread still joinable would
    // end the whole program.
    asker.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer, Platform::MessageAnswer::eYes);
    ASSERT_TRUE(presser.seen);
    EXPECT_EQ(presser.seen->text, QString("Stop?"));
    // The request names no owner, so the box has no parent.
    EXPECT_EQ(presser.seen->owner, nullptr);
}

}  // namespace
