/*
 * Reads typed numbers and tells malformed text from numbers out of range. Each reader tries its
 * parser first; if that refuses, the way the text is written decides, and the sign tells which
 * side was exceeded. NumberNote then words the outcome against the limits, giving an empty string
 * when there is nothing to object to.
 */
#include "text/NumberReading.h"

#include "text/AsciiText.h"
#include "text/NumberText.h"
#include "text/ParseInt32.h"
#include "text/ParseNumber.h"

#include <algorithm>

namespace {

// Empty text fails, so a lone sign or a bare prefix such as "0x" is not a number.
bool AllOf(std::string_view Digits, int (*Value)(char)) {
    return !Digits.empty() &&
           std::all_of(Digits.begin(), Digits.end(), [Value](char C) { return Value(C) >= 0; });
}

int DecimalValue(char C) {
    return IsAsciiDigit(C) ? C - '0' : -1;
}

int HexValue(char C) {
    return HexDigitValue(C);
}

// Whether Digits (after the blanks and the sign) is written as a number of
// ParseInt32's: a hexadecimal prefix and hex digits, or decimal digits.
bool WrittenAsInt32(std::string_view Digits) {
    for (std::string_view Prefix : {"0x", "0X", "$", "x", "X"})
        if (Digits.starts_with(Prefix))
            return AllOf(Digits.substr(Prefix.size()), HexValue);
    return AllOf(Digits, DecimalValue);
}

} // namespace

TNumberReading ReadInt32Text(std::string_view Text, std::int32_t& Value) {
    if (TryParseInt32(Text, Value))
        return TNumberReading::Number;
    const std::size_t Start = Text.find_first_not_of(' ');
    if (Start == std::string_view::npos)
        return TNumberReading::NotANumber;
    std::string_view Rest = Text.substr(Start);
    const bool Negative = Rest.front() == '-';
    if (Negative || Rest.front() == '+')
        Rest.remove_prefix(1);
    if (!WrittenAsInt32(Rest))
        return TNumberReading::NotANumber;
    // The digits are well formed, so the refusal is put down to their size.
    return Negative ? TNumberReading::TooSmall : TNumberReading::TooLarge;
}

// Value is written only when the result is Number; "-5" parses, yet returns TooSmall and leaves it
// alone.
TNumberReading ReadCountText(std::string_view Text, std::int64_t& Value) {
    std::int64_t Read = 0;
    if (ParseNumber(Text, Read)) {
        if (Read < 0)
            return TNumberReading::TooSmall;
        Value = Read;
        return TNumberReading::Number;
    }
    // Unlike in ReadInt32Text, neither leading blanks nor a plus are skipped here.
    const bool Negative = Text.starts_with('-');
    if (!AllOf(Negative ? Text.substr(1) : Text, DecimalValue))
        return TNumberReading::NotANumber;
    return Negative ? TNumberReading::TooSmall : TNumberReading::TooLarge;
}

// A negative number is answered before the limits are looked at, even when they are named as a
// range. With limits 1 to 100, -5 gives "не меньше 0", while 0 gives "не меньше 1", or "от 1 до
// 100" for a named range.
std::string NumberNote(TNumberReading Reading, std::int64_t Value, const TNumberLimits& Limits) {
    const auto Digits = [](std::int64_t Number) { return GroupDigits(std::to_string(Number)); };
    const bool Number = Reading == TNumberReading::Number;
    if (Reading == TNumberReading::NotANumber)
        return "не число";
    if (Reading == TNumberReading::TooSmall || (Number && Value < 0))
        return "не меньше 0";
    // Value counts only when Reading is Number.
    const bool Below = Number && Value < Limits.Least;
    const bool Above = Reading == TNumberReading::TooLarge || (Number && Value > Limits.Most);
    if (!Below && !Above)
        return {};
    if (Limits.NamedAsRange)
        return "от " + Digits(Limits.Least) + " до " + Digits(Limits.Most);
    if (Below)
        return "не меньше " + Digits(Limits.Least);
    return "не больше " +
           (Limits.MostText.empty() ? Digits(Limits.Most) : std::string(Limits.MostText));
}
