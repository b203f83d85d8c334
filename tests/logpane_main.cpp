// The pane tests need a QApplication; it runs offscreen when no display is set.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int Argc, char** Argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication App(Argc, Argv);
    testing::InitGoogleTest(&Argc, Argv);
    return RUN_ALL_TESTS();
}
