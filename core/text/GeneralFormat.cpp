/*
 * Writes a double as plain decimal text without an exponent: to_chars supplies the rounded digits
 * and the power of ten, and the code lays them out again around the separator.
 */
#include "text/GeneralFormat.h"

#include "text/DecimalSeparator.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr int GeneralFormatDigits = 15;

} // namespace

std::string FormatGeneral(double Value) {
    // The digits come rounded to 15 significant ones in scientific form,
    // d.dddddddddddddde+XX, from a conversion that no locale touches; the
    // user's separator then goes in once, where the exponent puts it.
    char Scientific[64];
    // In scientific form the precision counts only the digits after the point, hence one less.
    const auto Converted = std::to_chars(Scientific, Scientific + sizeof Scientific, Value,
                                         std::chars_format::scientific, GeneralFormatDigits - 1);
    std::string_view Text(Scientific, std::size_t(Converted.ptr - Scientific));
    // Infinities and NaN carry no exponent to search for, so they leave as to_chars spells them.
    if (!std::isfinite(Value))
        return std::string(Text);
    const bool Negative = Text.front() == '-';
    if (Negative)
        Text.remove_prefix(1);
    const std::size_t ExponentAt = Text.find('e');
    std::string_view ExponentText = Text.substr(ExponentAt + 1);
    // from_chars accepts a minus but not a plus.
    if (ExponentText.front() == '+')
        ExponentText.remove_prefix(1);
    int Exponent = 0;
    std::from_chars(ExponentText.data(), ExponentText.data() + ExponentText.size(), Exponent);

    std::string Digits;
    for (char C : Text.substr(0, ExponentAt))
        if (C != '.')
            Digits += C;
    while (Digits.size() > 1 && Digits.back() == '0')
        Digits.pop_back();
    // Negative zero ends here too and loses its sign.
    if (Digits == "0")
        return "0";

    const char Separator = UserDecimalSeparator();
    std::string Result = Negative ? "-" : "";
    // The count of digits before the separator: 1234.5 has exponent 3, so four; 0.00123 has
    // exponent -3, so -2, which puts two zeros between the separator and 123.
    const int IntegerDigits = Exponent + 1;
    if (IntegerDigits <= 0) {
        Result += '0';
        Result += Separator;
        Result.append(std::size_t(-IntegerDigits), '0');
        Result += Digits;
    } else if (std::size_t(IntegerDigits) >= Digits.size()) {
        Result += Digits;
        // 1500000 is left with digits 15 and needs seven, so five zeros are put back.
        Result.append(std::size_t(IntegerDigits) - Digits.size(), '0');
    } else {
        Result += Digits.substr(0, std::size_t(IntegerDigits));
        Result += Separator;
        Result += Digits.substr(std::size_t(IntegerDigits));
    }
    return Result;
}
