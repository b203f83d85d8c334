#pragma once

#include "odds/ClimbChain.h"

#include <QString>

#include <cstdint>
#include <optional>

// The chance a sum of money is asked for, as the user types it: a percent
// above 0 and below 100, with a decimal point or comma ("90", "99,9"),
// taken exactly as a fraction.
enum class TChanceGoalReading { Goal, NotANumber, OutOfRange, TooManyDecimals };

struct TChanceGoalText {
    TChanceGoalReading Reading = TChanceGoalReading::NotANumber;
    TFraction Chance{9, 10}; // where a goal
    // "99,9 %" in the user's decimal separator, where a goal.
    QString Shown;
};

// The most digits after the point: the fraction's denominator stays well
// below 2^53.
inline constexpr int MaxGoalDecimals = 10;
inline constexpr const char* DefaultChanceGoalText = "90";

TChanceGoalText ReadChanceGoalText(const QString& Text);
std::optional<TFraction> ReadChanceGoal(const QString& Text);
// What the field's note says; empty for a goal.
QString ChanceGoalNote(TChanceGoalReading Reading);
// A fixed goal as the table heads its column: "50 %", "99 %".
QString ChanceGoalHeading(TFraction Chance);
