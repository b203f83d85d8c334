#pragma once

#include "odds/ClimbChain.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A chance level the odds report: Name is its key for scripts.
struct TQuantileLevel {
    std::string_view Name;
    TFraction Level;
};

inline constexpr std::array<TQuantileLevel, 8> QuantileLevels = {{
    {"p10", {1, 10}},
    {"p25", {1, 4}},
    {"p50", {1, 2}},
    {"p75", {3, 4}},
    {"p90", {9, 10}},
    {"p95", {19, 20}},
    {"p99", {99, 100}},
    {"p99.9", {999, 1000}},
}};

// Where the level named Name sits among QuantileLevels; a name that is not
// there does not compile where the index is a constant.
constexpr std::size_t QuantileIndex(std::string_view Name) {
    for (std::size_t Index = 0; Index < QuantileLevels.size(); ++Index)
        if (QuantileLevels[Index].Name == Name)
            return Index;
    throw "no such quantile level";
}

// The quantiles the windows show.
inline constexpr std::size_t P50Index = QuantileIndex("p50");
inline constexpr std::size_t P90Index = QuantileIndex("p90");
inline constexpr std::size_t P99Index = QuantileIndex("p99");

// A number of attempts with what a run of that many would report it cost.
struct TAttemptsCost {
    std::int64_t Attempts = 0;
    std::string MirageCost;  // in decimal, or the run's text for a product too big
    double StoneCostRub = 0; // 0 in the no-stones mode
};

struct TStepOdds {
    int TargetLevel = 0;
    long double StepMean = 0; // from TargetLevel - 1 to TargetLevel
    long double MeanUpTo = 0; // from the start level to TargetLevel
};

struct TWithinOdds {
    std::int64_t Attempts = 0;
    double Chance = 0; // P(T <= Attempts)
};

// Everything the program tells about one climb's attempts T, solved from the
// mode's rules.
struct TOddsReport {
    TRefineMode Mode = rmNoStones;
    TClimbChain Climb; // the plan of Mode alone
    // Where the item stands, S .. E-1: every figure counts from there.
    int ItemLevel = 0;
    std::int32_t Price = 0;
    long double Mean = 0;
    long double StandardDeviation = 0;
    long double MeanMirageCost = 0;   // Mean x Price
    long double MeanStoneCostRub = 0; // Mean x 6.69; 0 in the no-stones mode
    std::array<TAttemptsCost, QuantileLevels.size()> Quantiles; // as QuantileLevels
    std::vector<TStepOdds> Steps; // ItemLevel+1 .. E, MeanUpTo from ItemLevel
    std::optional<TWithinOdds> Within;
};

// Climb must use one mode throughout. ItemLevel is where the item stands
// (S .. E-1; none: at S): an item at +L in the game is the climb 0 -> E
// from L.
TOddsReport MakeOddsReport(const TClimbChain& Climb, std::int32_t Price,
                           std::optional<std::int64_t> WithinAttempts = std::nullopt,
                           std::optional<int> ItemLevel = std::nullopt);

// What a run of Attempts attempts reports for its cost in Mode at Price.
TAttemptsCost CostOfAttempts(TRefineMode Mode, std::int64_t Attempts, std::int32_t Price);
