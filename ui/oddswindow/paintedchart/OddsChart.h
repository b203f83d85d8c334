#pragma once

#include "PaintedOddsChart.h"

// Without Qt Charts the odds window's chart is painted by the program itself.
class TOddsChart final : public TPaintedOddsChart {
public:
    using TPaintedOddsChart::TPaintedOddsChart;
};
