// Window classes, the makers, and the deliveries to a window's controller
// from its child controls.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "Platform/MessageBox/MessageBox.h"
#include "WinLib2/Window/Messages.h"
#include "WindowTestSupport.h"

namespace {

using test::CallLog;

// Records the boxes shown while it lives and presses their default button.
class ShownBoxes {
public:
    // The lambda holds this, so the object must stay where it was built until the destructor has
    // put the former shower back. Each request is copied into boxes, so a test can read it after
    // the call that asked for the box has returned.
    ShownBoxes() {
        _previous = Platform::SetMessageShower([this](const Platform::MessageRequest& request) {
            boxes.push_back(request);
            return Platform::MessageAnswer::eOk;
        });
    }
    // The body runs before the members are destroyed, so the former shower is back in place before
    // boxes goes.
    ~ShownBoxes() { Platform::SetMessageShower(std::move(_previous)); }
    std::vector<Platform::MessageRequest> boxes;

private:
    Platform::MessageShower _previous;
};

// A fresh name registers once; after that the same name, the same name in capitals and the empty
// name are all refused with one code and one text.
TEST(SimpleClass, RegistersOnceAndRefusesEmptyAndRepeatedNames) {
    std::u16string name = test::FreshClassName("Once");
    EXPECT_FALSE(Win::IsClassRegistered(name));
    Win::ErrorHolder err;
    Win::SimpleClass(name).Register(err);
    ASSERT_FALSE(err);
    EXPECT_TRUE(Win::IsClassRegistered(name));

    // Class names are compared without regard to case. Subtracting 32 turns a small ASCII letter
    // into its capital, 'n' (110) into 'N' (78), and other characters stay as they are.
    std::u16string shouted = name;
    for (char16_t& c : shouted)
        c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    EXPECT_TRUE(Win::IsClassRegistered(shouted));

    // Each round has its own holder, so an error left by one name cannot pass for the refusal of
    // the next.
    for (const std::u16string& refused : {name, shouted, std::u16string()}) {
        Win::ErrorHolder again;
        Win::SimpleClass(refused).Register(again);
        EXPECT_TRUE(again.Holds(Win::kRegisterClassFailed));
        EXPECT_EQ(std::u16string(again.Text()), u"SimpleClass::Register: failed to register a window class");
    }
}

// The failure shows in two places with two texts: a message box names the missing controller, and
// the holder carries the maker's own error. ShownBoxes has to be in place before Create, so that
// the box is recorded and answered and does not wait for a user.
TEST(TopMaker, AFactoryWithoutControllerShowsTheErrorBoxAndFails) {
    ShownBoxes shown;
    Win::TopMaker maker(test::RegisterTopClass("NoController"));
    test::NoControllerFactory factory;
    Win::ErrorHolder err;
    Win::Dow window = maker.Create(factory, err);
    EXPECT_FALSE(window);
    EXPECT_TRUE(err.Holds(Win::kTopMakerFailed));
    EXPECT_EQ(std::u16string(err.Text()), u"TopMaker::Create: failed to create a window");
    // This has to be fatal, because the lines below read boxes[0], which an empty vector does not
    // have.
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].text, u"Class::WndProc: failed to create the TopController");
    EXPECT_EQ(shown.boxes[0].caption, u"Error");
    EXPECT_EQ(shown.boxes[0].icon, Platform::MessageIcon::eWarning);
    // No window came into being, so the box has no owner.
    EXPECT_EQ(shown.boxes[0].owner, nullptr);
}

// The two failures differ in how far creation gets. With an unknown class nothing is logged at
// all; with a refusing create handler a controller has been made and must be deleted again before
// Create returns.
TEST(TopMaker, FailsForAnUnknownClassAndWhenTheCreateHandlerRefuses) {
    CallLog log;
    test::RecordingFactory factory(log);
    Win::ErrorHolder err;
    EXPECT_FALSE(Win::TopMaker(test::FreshClassName("Unknown")).Create(factory, err));
    EXPECT_TRUE(err.Holds(Win::kTopMakerFailed));
    EXPECT_TRUE(log.empty());

    // The log is still empty here, so whatever it holds afterwards comes from the refused window.
    // The callback sets refuseCreate on the new controller before its create handler runs.
    test::RecordingFactory refusing(log, [](test::RecordingController& c) { c.refuseCreate = true; });
    Win::ErrorHolder refused;
    EXPECT_FALSE(Win::TopMaker(test::RegisterTopClass("Refused")).Create(refusing, refused));
    EXPECT_TRUE(refused.Holds(Win::kTopMakerFailed));
    // Calling back() on an empty vector is undefined, hence the fatal check first.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Deleted");
}

// The maker is given no rectangle, so the window must take the whole work area. The width and
// height are first checked against fixed numbers, so that the comparison cannot succeed with two
// empty rectangles.
TEST(TopMaker, ADefaultRectangleIsTheWorkArea) {
    CallLog log;
    test::RecordingFactory factory(log);
    Win::TopMaker maker(test::RegisterTopClass("Default"));
    maker.SetVisible(false);
    Win::ErrorHolder err;
    Win::Dow window = maker.Create(factory, err);
    ASSERT_TRUE(window);
    Win::Rect area = Win::WindowSystem::WorkArea();
    EXPECT_EQ(area.Width(), 240);
    EXPECT_EQ(area.Height(), 294);
    EXPECT_EQ(window.WindowRect(), area);
    EXPECT_FALSE(window.IsVisible());
    // No TestWindow looks after this window, so it is destroyed by hand, while the log and the
    // factory that its controller uses are still alive.
    window.Destroy();
    test::Settle();
}

// A control class whose controllers record into one log.
struct ControlClass {
    // Registers a class under a fresh name with a recording factory of its own. The log is held by
    // the factory's controllers, so declare it before the window that will own the controls:
    // locals are destroyed in reverse order.
    explicit ControlClass(CallLog& log, std::function<void(test::RecordingController&)> setUp = nullptr)
        : name(test::FreshClassName("Control")) {
        Win::SimpleClass windowClass(name);
        auto made = std::make_unique<test::RecordingFactory>(log, std::move(setUp));
        // The plain pointer must be taken before the move below, which leaves made null.
        factory = made.get();
        windowClass.SetControllerFactory(std::move(made));
        Win::ErrorHolder err;
        windowClass.Register(err);
        // Not an ASSERT, since a fatal gtest check returns from the function and cannot be used in
        // a constructor.
        EXPECT_FALSE(err);
    }
    std::u16string name;
    test::RecordingFactory* factory;  // owned by the class registry
};

class TakingHandler : public Win::NotificationHandler {
public:
    explicit TakingHandler(bool takes) : _takes(takes) {}
    // The code is noted before the answer is given, so seen grows for declined notifications too.
    // True keeps the notification from the owner's controller; false lets it go on there.
    bool OnNotify(const Win::Notification& n) override {
        seen.push_back(n.code);
        return _takes;
    }
    std::vector<int> seen;

private:
    bool _takes;
};

// Checks that what the maker was told can be read back from the finished control, and that the
// owner finds it by its identifier.
TEST(UserControlMaker, MakesAChildOfItsClassWithIdentifierStyleAndHandler) {
    CallLog ownerLog;
    CallLog controlLog;  // outlives the owner, whose child logs into it
    test::TestWindow owner(ownerLog, {0, 0, 200, 200});
    ControlClass controls(controlLog);
    TakingHandler handler(false);
    Win::UserControlMaker maker(controls.name, owner.window, 77);
    // The numbers are left, top, right and bottom: 40 - 10 = 30 wide and 120 - 20 = 100 high,
    // which the create handler logs below as 30x100.
    maker.SetPosition({10, 20, 40, 120});
    maker.SetStyle(0x5);
    Win::ErrorHolder err;
    Win::Controller* controller = maker.Create(&handler, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    ASSERT_NE(controller, nullptr);
    // Create hands back the very controller the class's factory made, not a copy or a wrapper.
    EXPECT_EQ(controller, controls.factory->made);

    Win::Dow control = controller->Window();
    EXPECT_EQ(owner.window.Child(77), control);
    EXPECT_FALSE(owner.window.Child(78));
    EXPECT_EQ(control.Id(), 77);
    EXPECT_EQ(control.Parent(), owner.window);
    EXPECT_EQ(Win::ControlStyle(control), 0x5u);
    EXPECT_EQ(control.GetNotificationHandler(), &handler);
    EXPECT_EQ(control.WindowRect(), (Win::Rect{10, 20, 40, 120}));
    // The create handler is the first call a controller records, and by then the identifier and
    // the size are already set.
    EXPECT_EQ(controlLog.front(), "Create 77 30x100");

    // Init looks a child up by its identifier. With 78, which no child has, it reports an error
    // and leaves the Dow empty; with 77 it fills the same Dow.
    Win::Dow found;
    Win::ErrorHolder missing;
    found.Init(owner.window, 78, missing);
    EXPECT_TRUE(missing.Holds(Win::kNoDialogItem));
    EXPECT_FALSE(found);
    Win::ErrorHolder present;
    found.Init(owner.window, 77, present);
    EXPECT_FALSE(present);
    EXPECT_EQ(found, control);
}

// No event loop runs between Destroy and the first checks, so both controllers must be gone when
// Destroy returns, although the widgets live on a little longer.
TEST(UserControlMaker, DestroyingTheOwnerEndsItsControlsControllersAtOnce) {
    CallLog ownerLog;
    CallLog controlLog;
    test::TestWindow owner(ownerLog);
    ControlClass controls(controlLog);
    Win::ErrorHolder err;
    // One plain widget is added before the control and one after it, so the search through the
    // owner's children meets a foreign child on either side. Qt deletes both with their parent.
    new QWidget(test::WidgetOf(owner.window));  // a child of another kind is left alone
    ASSERT_NE(Win::UserControlMaker(controls.name, owner.window, 4).Create(nullptr, err), nullptr);
    new QWidget(test::WidgetOf(owner.window));
    owner.window.Destroy();
    EXPECT_EQ(ownerLog.back(), "Deleted");
    // The mark lies two entries before the end, so just the last two calls are compared.
    EXPECT_EQ(test::CallsSince(controlLog, controlLog.size() - 2),
              (std::vector<std::string>{"Destroy", "Deleted"}));
    ASSERT_TRUE(test::PumpUntil([&] { return owner.widget.isNull(); }));
    // Counted again once the widget is gone: its own deletion must not call the destroy handler a
    // second time.
    EXPECT_EQ(std::count(controlLog.begin(), controlLog.end(), "Destroy"), 1);
}

// Qt passes a mouse or key event that a widget ignores on to the parent widget. A declined message
// must stop at the control instead, so the owner's log has to stay empty.
TEST(UserControlMaker, PenAndKeyMessagesTheControlDeclinesDoNotReachItsOwner) {
    CallLog ownerLog;
    CallLog controlLog;
    test::TestWindow owner(ownerLog, {0, 0, 100, 100});
    // A declining handler still records its call but answers that it did not handle it. The names
    // are those the calls have in the log.
    ControlClass controls(controlLog, [](test::RecordingController& c) {
        for (const char* handler :
             {"LButtonDown", "LButtonDblClk", "LButtonUp", "MouseMove", "RButtonDown", "KeyDown"})
            c.Decline(handler);
    });
    Win::ErrorHolder err;
    Win::UserControlMaker maker(controls.name, owner.window, 6);
    maker.SetPosition({10, 10, 50, 50});
    Win::Controller* control = maker.Create(nullptr, err);
    ASSERT_NE(control, nullptr);
    QWidget* widget = test::WidgetOf(control->Window());
    // Both marks are taken after creation, so the create and size calls stay out of the
    // comparison.
    std::size_t ownerMark = ownerLog.size();
    std::size_t controlMark = controlLog.size();
    const std::pair<QEvent::Type, Qt::MouseButton> events[] = {{QEvent::MouseButtonPress, Qt::LeftButton},
                                                               {QEvent::MouseButtonDblClick, Qt::LeftButton},
                                                               {QEvent::MouseButtonRelease, Qt::LeftButton},
                                                               {QEvent::MouseMove, Qt::NoButton},
                                                               {QEvent::MouseButtonPress, Qt::RightButton}};
    for (const auto& [type, button] : events) {
        // The event names no held buttons, which is why each logged pen call ends in 0. The global
        // point is worked out from the same local point so that the two agree.
        QMouseEvent event(type, QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))), button,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &key);
    // The second LButtonDown is the double click: this class did not ask for double clicks, so it
    // arrives as a plain press. Qt's Key_Down arrives as virtual key 40.
    EXPECT_EQ(test::CallsSince(controlLog, controlMark),
              (std::vector<std::string>{"LButtonDown 5 5 0", "LButtonDown 5 5 0", "LButtonUp 5 5 0",
                                        "MouseMove 5 5 0", "RButtonDown 5 5 0", "KeyDown 40"}));
    EXPECT_TRUE(test::CallsSince(ownerLog, ownerMark).empty());
}

// Create has no factory parameter, so the controller can only come from the class. Without a
// factory there, it returns null and leaves no child under the owner.
TEST(UserControlMaker, FailsWithoutAFactoryInTheClass) {
    CallLog log;
    test::TestWindow owner(log);
    Win::ErrorHolder err;
    Win::UserControlMaker maker(test::RegisterTopClass("NoFactory"), owner.window, 5);
    EXPECT_EQ(maker.Create(nullptr, err), nullptr);
    EXPECT_TRUE(err.Holds(Win::kUserControlMakerFailed));
    EXPECT_EQ(std::u16string(err.Text()), u"UserControlMaker::Create: failed to create a window");
    EXPECT_FALSE(owner.window.Child(5));
}

// Runs once with a handler that takes the notification and once with one that declines. The
// handler sees it both times, the owner's controller only after a refusal.
TEST(SendNotification, TheControlsHandlerComesFirstThenTheOwnersController) {
    for (bool handlerTakes : {true, false}) {
        CallLog ownerLog;
        CallLog controlLog;
        test::TestWindow owner(ownerLog);
        ControlClass controls(controlLog);
        TakingHandler handler(handlerTakes);
        Win::ErrorHolder err;
        Win::Controller* controller =
            Win::UserControlMaker(controls.name, owner.window, 9).Create(&handler, err);
        ASSERT_NE(controller, nullptr);
        std::size_t mark = ownerLog.size();

        Win::Notification notification;
        notification.from = controller->Window();
        notification.id = 9;
        notification.code = Win::kNmClick;
        Win::SendNotification(notification);
        EXPECT_EQ(handler.seen, std::vector<int>{Win::kNmClick});
        std::vector<std::string> expected;
        // The entry is the identifier followed by the code, kNmClick being -2. When the handler
        // takes the click, expected stays empty.
        if (!handlerTakes)
            expected.push_back("Control 9 -2");
        EXPECT_EQ(std::vector<std::string>(ownerLog.begin() + mark, ownerLog.end()), expected)
            << handlerTakes;
    }
}

// The scroll call goes straight to the window named first, so the bar needs no handler of its own.
// The entry reads as the code (4 for kSbThumbPosition), the position 17 and a mark that a bar was
// passed.
TEST(SendVScroll, ReachesTheWindowsOnVScrollWithTheBar) {
    CallLog ownerLog;
    CallLog controlLog;
    test::TestWindow owner(ownerLog);
    ControlClass controls(controlLog);
    Win::ErrorHolder err;
    Win::Controller* bar = Win::UserControlMaker(controls.name, owner.window, 3).Create(nullptr, err);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Window().GetNotificationHandler(), nullptr);
    Win::SendVScroll(owner.window, Win::kSbThumbPosition, 17, bar->Window());
    EXPECT_EQ(ownerLog.back(), "VScroll 4 17 bar");
}

TEST(Dow, TheTextOfAControlAndTheTitleOfAWindow) {
    CallLog log;
    test::TestWindow made(log);
    // The accented letter is written as an escape, so the test does not depend on the encoding of
    // the source. For a top window the text is also Qt's window title.
    made.window.SetText(u"Kiv \u00E9");
    EXPECT_EQ(made.window.Text(), u"Kiv \u00E9");
    EXPECT_EQ(test::WidgetOf(made.window)->windowTitle(), QString::fromUtf16(u"Kiv \u00E9"));
    made.window.Enable(false);
    EXPECT_FALSE(made.window.IsEnabled());
    made.window.Enable(true);
    made.window.Hide();
    EXPECT_FALSE(made.window.IsVisible());
    made.window.Show();
    EXPECT_TRUE(made.window.IsVisible());
}

}  // namespace
