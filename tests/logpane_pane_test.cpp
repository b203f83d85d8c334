/*
 * Checks that one line appended to a sized pane is counted.
 */
#include "LogPane.h"

#include <gtest/gtest.h>

TEST(LogPane, Smoke) {
    TLogPane Pane;
    Pane.resize(367, 356);
    Pane.AppendLine("a", clFailureLine);
    EXPECT_EQ(Pane.LineCount(), 1);
}
