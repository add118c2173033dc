// One window system for the whole binary, offscreen, with the message
// folder in a temporary folder of the binary's own, so that the starter's
// class name is free whatever else runs.
#ifdef KIV_STARTER_TESTS

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdlib>

#include "TestSupport.h"
#include "WinLib2/Window/MsgLoop.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    test::TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Narrow().c_str(), 1);
    Win::WindowSystem windows(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#endif
