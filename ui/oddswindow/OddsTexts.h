#pragma once

#include "DecimalSeparator.h"
#include "NumberText.h"

#include <QString>

#include <cstdint>
#include <string>

// Numbers as the odds window shows them: digits grouped by three with a
// space, as Russian writes them, and the user's decimal separator, as the
// run's stone cost has it.
namespace oddstext {

inline QString FromUtf8(const std::string& Utf8) {
    return QString::fromStdString(Utf8);
}

inline QString Count(std::int64_t Value) {
    return FromUtf8(GroupDigits(std::to_string(Value)));
}

inline QString Real(double Value, int Decimals) {
    return FromUtf8(ReadableReal(Value, Decimals, UserDecimalSeparator()));
}

inline QString Percent(double Chance) {
    return FromUtf8(ReadablePercent(Chance, UserDecimalSeparator()));
}

} // namespace oddstext
