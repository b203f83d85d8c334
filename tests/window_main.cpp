// The window tests run in one application object, on the offscreen platform
// and under en_US.UTF-8 unless others are asked for.

#include "SimApplication.h"

#include <gtest/gtest.h>

int main(int Count, char** Arguments) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the summaries are compared with depends on the locale.
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_ALL", "en_US.UTF-8");
    TSimApplication Application(Count, Arguments);
    ::testing::InitGoogleTest(&Count, Arguments);
    return RUN_ALL_TESTS();
}
