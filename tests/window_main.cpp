// The window tests run in one application object, on the offscreen platform
// unless another one is asked for, under the locale LC_ALL names (ctest sets
// it).

#include "SimApplication.h"

#include <gtest/gtest.h>

int main(int Count, char** Arguments) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TSimApplication Application(Count, Arguments);
    ::testing::InitGoogleTest(&Count, Arguments);
    return RUN_ALL_TESTS();
}
