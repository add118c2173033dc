// The built kivstarter: one at a time, and the splash setting deciding
// between the menu and Kiv opened for editing.
#ifdef KIV_STARTER_TESTS

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>

#include "ChildProgram.h"
#include "Platform/WindowMessages/PostMessage.h"
#include "StarterSupport.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Window/Messages.h"
#include "starter/StarterIds.h"

namespace test {
namespace {

// A copy of kivstarter beside the stand-ins, so that the Kiv and the
// browser it starts are theirs; a registry of its own.
class StarterProgram : public ::testing::Test {
protected:
    void SetUp() override {
        UseRegistryIn(_registry);
        // copy_file fails when the target exists, which holds here because each test has a fresh
        // folder.
        std::filesystem::copy_file(ProgramPath("kivstarter"), programs.Narrow("kivstarter"));
        // A starter already on this class would make the child hand over to it and end, so the
        // tests need the name free.
        ASSERT_FALSE(Platform::FindWindowByClass(starter::kStarterClass));
    }

    // Creates the key when needed; a test that never calls this runs without Kiv's key.
    void SetSplash(std::uint32_t shown) {
        Win::SimpleKey key;
        ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
        ASSERT_TRUE(key.SetNumber(u"Show initially splash window", shown));
    }

    ProgramFolder programs;

private:
    TempFolder _registry;
};

TEST_F(StarterProgram, WithoutTheSplashSettingKivOpensForEditingAndNoMenuShows) {
    // Kiv's key does not exist yet.
    ChildProgram first(programs.Narrow("kivstarter"), {}, {.errors = true});
    EXPECT_EQ(first.Finish(), 0) << first.Errors();
    EXPECT_EQ(programs.WaitForStart("kiv"), "Edit");
    EXPECT_EQ(programs.StartedWith("kivbrowser"), "");

    // The first run's record has to go, or WaitForStart would answer at once with the old text and
    // the second start would go unchecked.
    std::filesystem::remove(programs.Narrow("kiv.started"));
    // A stored 0 must act like the missing key above.
    SetSplash(0);
    ChildProgram second(programs.Narrow("kivstarter"), {}, {.errors = true});
    EXPECT_EQ(second.Finish(), 0) << second.Errors();
    EXPECT_EQ(programs.WaitForStart("kiv"), "Edit");
    EXPECT_FALSE(Platform::FindWindowByClass(starter::kStarterClass));
}

TEST_F(StarterProgram, WithTheSplashSettingTheMenuShowsUntilItIsClosed) {
    SetSplash(1);
    ChildProgram menu(programs.Narrow("kivstarter"), {}, {.errors = true});
    // The post below needs a window that holds the class, and the child takes a while to make it.
    ASSERT_TRUE(PumpUntil([] { return Platform::FindWindowByClass(starter::kStarterClass); }));
    Win::ErrorHolder err;
    Platform::PostMessageToClass(starter::kStarterClass, {Win::kWmClose, 0, 0}, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(menu.Finish(), 0) << menu.Errors();
    // Closing the menu is not a choice, so neither program may have been started.
    EXPECT_EQ(programs.StartedWith("kiv"), "");
    EXPECT_EQ(programs.StartedWith("kivbrowser"), "");
}

TEST_F(StarterProgram, ASecondStarterBringsTheFirstToTheFrontAndEnds) {
    SetSplash(1);
    // This window lives in the test's process and holds the class, which makes the child below the
    // second starter. It has a program folder of its own, apart from the fixture's.
    StarterWindow first;
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    // The first window must have lost the focus before the child runs; otherwise its being active
    // later would prove nothing.
    ASSERT_TRUE(PumpUntil([&] { return other.isActiveWindow() && !first.Widget()->isActiveWindow(); }));

    ChildProgram second(programs.Narrow("kivstarter"), {}, {.errors = true});
    EXPECT_EQ(second.Finish(), 0) << second.Errors();
    // The window becomes active only while this process handles its messages, so the test pumps
    // rather than looks once.
    ASSERT_TRUE(PumpUntil([&] { return first.Widget()->isActiveWindow(); }));
    EXPECT_TRUE(first.IsOpen());
    // This asks the fixture's folder, where the second starter would have started Kiv.
    EXPECT_EQ(programs.StartedWith("kiv"), "");
}

}  // namespace
}  // namespace test

#endif
