#pragma once

#include "rules/RefineRules.h"
#include "text/DecimalSeparator.h"
#include "text/NumberText.h"
#include "text/RussianPlural.h"
#include "ui/look/QtText.h"
#include "ui/look/StoneLook.h"

#include <QString>

#include <cstdint>
#include <string>

// Numbers as the odds window shows them: digits grouped by three with a
// space, as Russian writes them, and the user's decimal separator, as the
// run's stone cost has it; counts with their words in the form the count
// asks for; and the modes' names.
namespace oddstext {

inline QString Count(std::int64_t Value) {
    return QStringOf(GroupDigits(std::to_string(Value)));
}

// The words the window counts with.
inline constexpr TCountWord AttemptsWord{"попытка", "попытки", "попыток"};
inline constexpr TCountWord RunsWord{"прогон", "прогона", "прогонов"};
// "из 1 прогона", "из 5 прогонов".
inline constexpr TCountWord OutOfRunsWord{"прогона", "прогонов", "прогонов"};
inline constexpr TCountWord ThreadsWord{"поток", "потока", "потоков"};
inline constexpr TCountWord PlansWord{"стратегия", "стратегии", "стратегий"};
inline constexpr TCountWord StoneChangesWord{"смена камня", "смены камня", "смен камня"};

// "1 попытка", "21 прогон", "10 000 прогонов".
inline QString Counted(std::int64_t Value, const TCountWord& Word) {
    return Count(Value) + QLatin1Char(' ') + QStringOf(RussianCountWord(Value, Word));
}

inline QString Real(double Value, int Decimals) {
    return QStringOf(ReadableReal(Value, Decimals, UserDecimalSeparator()));
}

// "3,25 попытки": a number with decimals and its word.
inline QString RealCounted(double Value, int Decimals, const TCountWord& Word) {
    return Real(Value, Decimals) + QLatin1Char(' ') + QStringOf(RussianFractionWord(Word));
}

inline QString Percent(double Chance) {
    return QStringOf(ReadablePercent(Chance, UserDecimalSeparator()));
}

// The mode as the window's table and mode choice name it.
inline QString ModeName(TRefineMode Mode) {
    return stonelook::Name(Mode);
}

} // namespace oddstext
