#include "tests/support/ProcessLocale.h"
#include "tests/support/TestEnvironment.h"
#include "text/DecimalSeparator.h"

#include <gtest/gtest.h>

// The variables' order of precedence is the C library's; Windows has one
// setting and no such order.
TEST(DecimalSeparator, LcAllWinsOverLcNumeric) {
    TScopedNumericLocale Locale("C");
    SetEnvironmentValue("LC_ALL", "ru_RU");
    EXPECT_EQ(UserDecimalSeparator(), ',');
}
