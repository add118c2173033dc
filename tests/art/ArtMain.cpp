// One window system for the whole binary, on the offscreen platform, so
// that windows, menus, bars and dialogs are real widgets without a display.
#ifdef KIV_ART_TESTS

#include <gtest/gtest.h>

#include <QByteArray>

#include "WinLib2/Window/MsgLoop.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Win::WindowSystem windows(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#endif
