#pragma once

#include "text/NumberReading.h"

#include <QString>

#include <cstdint>
#include <optional>

class QLineEdit;

// The number a field holds. A field's text is read as UTF-8 by the rules of
// ParseInt32 (a level, a price): the main window's fields, the odds
// window's, and the up-down arrows that step from what the field holds.

// Throws EConvertError, naming the field's text, where it holds no integer.
std::int32_t FieldInt32(const QLineEdit* Field);
std::optional<std::int32_t> TryFieldInt32(const QLineEdit* Field);

// A count beyond 32 bits (a budget, a number of runs): plain decimal digits
// and nothing else, as ParseNumber reads them, and not negative.
std::optional<std::int64_t> FieldCount(const QLineEdit* Field);

// The same readings, saying why a field holds no number where it holds none.
TNumberReading ReadFieldInt32(const QLineEdit* Field, std::int32_t& Value);
TNumberReading ReadFieldCount(const QLineEdit* Field, std::int64_t& Value);

// The short note that says what is wrong with the field's text, read the
// one way or the other (NumberNote); empty where it holds a number within
// Limits.
QString Int32FieldNote(const QLineEdit* Field, const TNumberLimits& Limits);
QString CountFieldNote(const QLineEdit* Field, const TNumberLimits& Limits);
