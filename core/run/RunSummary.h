#pragma once

#include "rules/RefineRules.h"

#include <cstdint>
#include <string>

struct TRunSummary {
    std::int64_t Attempts = 0;
    double StoneCost = 0;        // roubles; 0 in the no-stones mode
    std::int64_t MirageCost = 0; // saturated at the 64-bit limits when the true product is not
    bool MirageCostOverflow = false;
    std::string AttemptsLine;
    std::string CostLine;
};

// Attempts x 6.69, multiplied in extended precision and kept as a double.
double StoneCostOf(std::int64_t Attempts);

// Computes the costs and composes both summary lines for a finished climb.
TRunSummary MakeSummary(TRefineMode Mode, std::int64_t Attempts, std::int32_t Price);
