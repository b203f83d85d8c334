#pragma once

#include "ui/oddswindow/AxisTick.h"

#include <cstdint>
#include <vector>

// Labels for an axis of counts or money drawn at log10 of the value: at 1,
// 10, 100 ... between Low and High (1 <= Low <= High), or at 1, 2, 5, 10 ...
// where that gives fewer than three. Each label is short enough for a
// decade's width: "500", "2 тыс", "10 млн".
std::vector<TAxisTick> LogAxisTicks(std::int64_t Low, std::int64_t High);
