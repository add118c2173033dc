// The index page's activation picture in kivbrowser reaches the running
// Kiv: its synchronize part (message 1046) and its other part (1047, bring
// to front), posted by Kivaph from the browser's process.
#include <gtest/gtest.h>

#ifdef KIV_BROWSER_TESTS

#include <signal.h>

#include "ChildProgram.h"
#include "KivWindowFixture.h"
#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/SimpleClass.h"

namespace test {
namespace {

// kivbrowser on address, in a process group of its own so that the engine's
// helpers end with it.
class RunningBrowser {
public:
    explicit RunningBrowser(const std::string& address)
        : _process("kivbrowser", {address}, ChildPipes{}, ChildStart{.ownGroup = true}) {}
    ~RunningBrowser() {
        _process.Signal(SIGTERM);
        _process.Finish(std::chrono::seconds(30));
    }

private:
    ChildProgram _process;
};

// Another program's window in front of Kiv's.
struct OtherWindow : Win::ControllerFactory {
    OtherWindow() {
        Win::ErrorHolder err;
        if (!Win::IsClassRegistered(u"OtherProgramClass")) {
            Win::SimpleClass other(u"OtherProgramClass");
            other.Register(err);
        }
        Win::TopMaker maker(u"OtherProgramClass");
        maker.SetTitle(u"Another program");
        maker.SetPosition({0, 0, 200, 200});
        window = maker.Create(*this, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    }
    ~OtherWindow() override { window.Destroy(); }
    std::unique_ptr<Win::Controller> MakeController(Win::Dow) override { return std::make_unique<Win::Controller>(); }
    Win::Dow window;
};

class IndexActivationTest : public KivWindowTest {
protected:
    void SetUp() override {
        KivWindowTest::SetUp();
        if (getuid() == 0)
            setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox", 1);
    }
};

// A tap on a part of the picture asks for kiv:index with the tap's point,
// as the page's links carry it.
TEST_F(IndexActivationTest, TheSynchronizePartAsksKivToSynchronize) {
    AddStoredChannel(u"A");
    Open();
    bool chooserOpened = false;
    WhenDialogRuns([&](Win::Dow chooser) {
        chooserOpened = true;
        chooser.Post(Win::kWmClose);  // the person cancels
    });
    RunningBrowser browser("kiv:index?ActivateKiv.x=30&ActivateKiv.y=25");
    ASSERT_TRUE(PumpUntil([&] { return chooserOpened; }, std::chrono::milliseconds(60000)));
    Settle();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(Window().IsMinimized());  // no run was started
}

TEST_F(IndexActivationTest, TheOtherPartBringsKivToTheFront) {
    AddStoredChannel(u"A");
    Open();
    Win::Dow kiv = Window();
    OtherWindow other;
    other.window.SetForeground();
    Settle();
    ASSERT_FALSE(kiv.IsForeground());
    RunningBrowser browser("kiv:index?ActivateKiv.x=125&ActivateKiv.y=25");
    EXPECT_TRUE(PumpUntil([&] { return kiv.IsForeground(); }, std::chrono::milliseconds(60000)));
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace test

#endif  // KIV_BROWSER_TESTS
