#pragma once

#include "rules/RefineRules.h"
#include "text/DecimalSeparator.h"
#include "text/NumberText.h"
#include "ui/look/QtText.h"
#include "ui/look/StoneLook.h"

#include <QString>

#include <cstdint>
#include <string>

// Numbers as the odds window shows them: digits grouped by three with a
// space, as Russian writes them, and the user's decimal separator, as the
// run's stone cost has it; and the modes' names.
namespace oddstext {

inline QString Count(std::int64_t Value) {
    return QStringOf(GroupDigits(std::to_string(Value)));
}

inline QString Real(double Value, int Decimals) {
    return QStringOf(ReadableReal(Value, Decimals, UserDecimalSeparator()));
}

inline QString Percent(double Chance) {
    return QStringOf(ReadablePercent(Chance, UserDecimalSeparator()));
}

// The mode as the window's table and mode choice name it.
inline QString ModeName(TRefineMode Mode) {
    return stonelook::Name(Mode);
}

} // namespace oddstext
