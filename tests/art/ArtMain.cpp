// One Qt application for the whole binary, on the offscreen platform, so
// that menus, bars and dialogs are real widgets without a display.
#ifdef KIV_ART_TESTS

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#endif
