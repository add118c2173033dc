#pragma once
// Points XDG_RUNTIME_DIR (for this process and the programs it starts) at a
// fresh temporary folder, and gives a bounded wait.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "TestSupport.h"

class RuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            _old = old;
        setenv("XDG_RUNTIME_DIR", _runtime.Narrow().c_str(), 1);
    }
    void TearDown() override {
        if (_old)
            setenv("XDG_RUNTIME_DIR", _old->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

    std::filesystem::path MessageFolderPath() const { return _runtime.Path() / "larkvale"; }

    // Checks condition until it holds, at most about timeoutMilliseconds.
    template <class Condition>
    static bool WaitUntil(Condition condition, int timeoutMilliseconds = 10000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    test::TempFolder _runtime;

private:
    std::optional<std::string> _old;
};
