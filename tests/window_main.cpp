// The window tests run in one application object, on the offscreen platform
// unless another one is asked for, under the locale LC_ALL names (ctest sets
// it). What the program keeps between starts goes into a folder of the run's
// own, never into the user's.

#include "SimApplication.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int Count, char** Arguments) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir KeptFolder;
    if (!KeptFolder.isValid())
        return 1;
#ifdef _WIN32
    // Windows' folders come from the system, not the environment: Qt's test
    // folders stand in for them.
    QStandardPaths::setTestModeEnabled(true);
#else
    qputenv("XDG_CONFIG_HOME", KeptFolder.path().toLocal8Bit());
#endif
    TSimApplication Application(Count, Arguments);
    ::testing::InitGoogleTest(&Count, Arguments);
    return RUN_ALL_TESTS();
}
