#pragma once

#include "ui/controls/FieldNumber.h"

#include <chrono>
#include <cstdint>
#include <optional>

class QLineEdit;

// The number of runs, as both of the window's series take it: what the field
// starts with and what it accepts, and how a panel
// follows its series under way.
namespace seriesruns {

constexpr std::int64_t MaxRuns = 1'000'000;
constexpr const char* DefaultText = "10000";

constexpr int DigitsOf(std::int64_t Value) {
    int Digits = 1;
    for (; Value >= 10; Value /= 10)
        ++Digits;
    return Digits;
}
constexpr int FieldMaxLength = DigitsOf(MaxRuns);

// How often a panel looks at its series, and the steps of its progress bar.
constexpr std::chrono::milliseconds WatchInterval{50};
constexpr int ProgressSteps = 1000;

// The runs the field asks for, where it holds an acceptable number.
inline std::optional<std::int64_t> Asked(const QLineEdit* Field) {
    const std::optional<std::int64_t> Runs = FieldCount(Field);
    if (!Runs || *Runs < 1 || *Runs > MaxRuns)
        return std::nullopt;
    return Runs;
}

} // namespace seriesruns
