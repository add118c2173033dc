/*
 * Makes a real top window whose controller turns each command and menu preparation into a line of
 * text. FrameworkOwner is itself the factory handed to the maker, and the controller it makes
 * writes into the owner's public log, where a test reads the lines back. The window class is
 * registered by the first owner and reused by later ones.
 */
#pragma once
// A framework top window for the art tests, with a controller that writes
// down the commands and menu preparations it gets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WinLib2/Text.h"
#include "WinLib2/Window/Controller.h"
#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/SimpleClass.h"

namespace test {

// Holds a reference to a log it does not own, so the log must outlive it. Both handlers return
// true, and the optional words appear only when their flag is set.
class LoggingController : public Win::Controller {
public:
    explicit LoggingController(std::vector<std::string>& log) : _log(log) {}
    bool OnCommand(int id, bool fromAccelerator) override {
        _log.push_back("OnCommand " + std::to_string(id) + (fromAccelerator ? " accelerator" : ""));
        return true;
    }
    bool OnInitMenuPopup(Win::Menu menu, int index, bool systemMenu) override {
        _log.push_back("OnInitMenuPopup " + std::to_string(index) + (systemMenu ? " system" : "") + " " +
                       std::to_string(menu.ItemCount()) + " items");
        return true;
    }

private:
    std::vector<std::string>& _log;
};

// Shows a top window of the tests' class at rect; destroys it at the end.
class FrameworkOwner : public Win::ControllerFactory {
public:
    // A failed creation is reported as a test failure but does not throw, so the destructor checks
    // window before it destroys it.
    explicit FrameworkOwner(const Win::Rect& rect) {
        RegisterClassOnce();
        Win::TopMaker maker(kClassName);
        maker.SetPosition(rect);
        Win::ErrorHolder err;
        window = maker.Create(*this, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    }
    // The window goes while log, a member, still exists, since members are destroyed after this
    // body.
    ~FrameworkOwner() override {
        if (window)
            window.Destroy();
    }
    FrameworkOwner(const FrameworkOwner&) = delete;
    FrameworkOwner& operator=(const FrameworkOwner&) = delete;

    std::unique_ptr<Win::Controller> MakeController(Win::Dow) override {
        return std::make_unique<LoggingController>(log);
    }

    std::vector<std::string> log;
    Win::Dow window;

private:
    static constexpr const char16_t* kClassName = u"ArtTestWindow";
    static void RegisterClassOnce() {
        if (Win::IsClassRegistered(kClassName))
            return;
        Win::SimpleClass windowClass(kClassName);
        Win::ErrorHolder err;
        windowClass.Register(err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    }
};

}  // namespace test
