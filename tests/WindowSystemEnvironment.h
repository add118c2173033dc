#pragma once
// One window system for a whole test binary, offscreen, made before the
// first test and ended after the last. Including this header is enough;
// the environment is registered once however many files include it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "WinLib2/Window/MsgLoop.h"

namespace test {

class WindowSystemEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        _system = std::make_unique<Win::WindowSystem>(_argc, _argv);
    }
    void TearDown() override { _system.reset(); }

private:
    int _argc = 1;
    char _name[16] = "window-test";
    char* _argv[2] = {_name, nullptr};
    std::unique_ptr<Win::WindowSystem> _system;
};

inline ::testing::Environment* const kWindowSystemEnvironment =
    ::testing::AddGlobalTestEnvironment(new WindowSystemEnvironment);

}  // namespace test
