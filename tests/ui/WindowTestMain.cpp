// The window tests run in one application object, on the offscreen platform
// unless another one is asked for, under the locale LC_ALL names (ctest sets
// it). What the program keeps between starts goes into a folder of the run's
// own, never into the user's, nor into another test's run beside it.

#include "app/SimApplication.h"
#include "ui/controls/SettingsFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int Count, char** Arguments) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir KeptFolder;
    if (!KeptFolder.isValid())
        return 1;
    KeepSettingsIn(KeptFolder.path());
    TSimApplication Application(Count, Arguments);
    ::testing::InitGoogleTest(&Count, Arguments);
    return RUN_ALL_TESTS();
}
