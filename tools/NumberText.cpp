/*
 * Formats numbers in two styles. PlainReal writes up to 15 significant digits with a point and no
 * exponent, while ReadableReal and ReadablePercent fix the decimals, take the separator from the
 * caller and group thousands. Conversion goes through std::to_chars, which ignores the locale.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int PlainDigits = 15;
constexpr int PercentDecimals = 4;
constexpr int MaxPercentDecimals = 40;

std::string FixedText(double Value, int Decimals, char DecimalSeparator) {
    // The largest double has 309 integer digits; with a sign, a point and the 40 decimals
    // ReadablePercent may ask for, that is 351 characters.
    char Buffer[400];
    const auto Result =
        std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::fixed, Decimals);
    std::string Text(Buffer, Result.ptr);
    if (const std::size_t Point = Text.find('.'); Point != std::string::npos)
        Text[Point] = DecimalSeparator;
    return Text;
}

} // namespace

std::string PlainReal(double Value) {
    char Buffer[64];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value,
                                      std::chars_format::scientific, PlainDigits - 1);
    const std::string_view Text(Buffer, std::size_t(Result.ptr - Buffer));
    const std::size_t ExponentAt = Text.find('e');
    if (ExponentAt == std::string_view::npos) // inf or nan
        return std::string(Text);
    const bool Negative = Text.front() == '-';
    std::string Digits;
    for (char C : Text.substr(Negative, ExponentAt - Negative))
        if (C != '.')
            Digits += C;
    while (Digits.size() > 1 && Digits.back() == '0')
        Digits.pop_back();
    // Negative zero also ends here and loses its sign.
    if (Digits == "0")
        return "0";
    int Exponent = 0;
    const char* ExponentText = Text.data() + ExponentAt + 1;
    // from_chars does not accept a leading plus, so it is stepped over.
    std::from_chars(ExponentText + (*ExponentText == '+'), Text.data() + Text.size(), Exponent);
    const int IntegerDigits = Exponent + 1;

    std::string Out = Negative ? "-" : "";
    // The exponent places the point. 0.00125 has digits 125 and IntegerDigits -2, so two zeros go
    // before them; 1500 has digits 15 and IntegerDigits 4, so two zeros follow; 12.5 is split
    // after its second digit.
    if (IntegerDigits <= 0) {
        Out += "0.";
        Out.append(std::size_t(-IntegerDigits), '0');
        Out += Digits;
    } else if (std::size_t(IntegerDigits) >= Digits.size()) {
        Out += Digits;
        Out.append(std::size_t(IntegerDigits) - Digits.size(), '0');
    } else {
        Out += Digits.substr(0, std::size_t(IntegerDigits));
        Out += '.';
        Out += Digits.substr(std::size_t(IntegerDigits));
    }
    return Out;
}

std::string GroupDigits(std::string_view Number) {
    const std::size_t First = Number.starts_with('-') ? 1 : 0;
    std::size_t Last = First;
    while (Last < Number.size() && Number[Last] >= '0' && Number[Last] <= '9')
        ++Last;
    // Text without leading digits, such as "inf" or "> 99.9999", comes back unchanged.
    if (Last == First)
        return std::string(Number);
    std::string Out(Number.substr(0, First));
    for (std::size_t I = First; I < Last; ++I) {
        // Counted from the right end of the integer part: 1234567 gets spaces with 6 and 3 digits
        // left.
        if (I > First && (Last - I) % 3 == 0)
            Out += ' ';
        Out += Number[I];
    }
    Out += Number.substr(Last);
    return Out;
}

std::string ReadableReal(double Value, int Decimals, char DecimalSeparator) {
    return GroupDigits(FixedText(Value, Decimals, DecimalSeparator));
}

std::string ReadablePercent(double Chance, char DecimalSeparator) {
    const double Percent = Chance * 100;
    const double Step = std::pow(10.0, -PercentDecimals);
    std::string Text;
    // From 99.99995 up, four decimals would round to 100.0000 and claim a certainty.
    if (Percent >= 100 - Step / 2) {
        Text = "> " + FixedText(100 - Step, PercentDecimals, DecimalSeparator);
    } else {
        int Decimals = PercentDecimals;
        // Adds decimals until two significant digits show: 0.00025 gets five. Zero is left out, as
        // it would run to the limit.
        if (Percent > 0)
            while (Decimals < MaxPercentDecimals && Percent < 10 * std::pow(10.0, -Decimals))
                ++Decimals;
        Text = FixedText(Percent, Decimals, DecimalSeparator);
    }
    return GroupDigits(Text) + " %";
}
