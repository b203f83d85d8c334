/*
 * Turns a climb's attempt count and a mirage price into costs and the two lines that report them.
 * MakeSummary leads: the mode's rule picks the texts and decides whether a stone cost appears,
 * StoneCostOf and FormatStoneCost handle that cost in floating point, and the mirage cost is
 * multiplied exactly in 128 bits. The number kept in the summary is clamped to 64 bits, while its
 * text is made from the unclamped product.
 */
#include "RunSummary.h"

#include "DecimalSeparator.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr std::string_view StoneCostUnit = " руб,";
constexpr std::string_view MirageCostLabel = " Cтоимость миражей: "; // Latin C
constexpr std::string_view MirageOverflowText = "Более 9223372036854775807";
constexpr int GeneralFormatDigits = 15;

std::string Int128ToString(Int128 Value) {
    const bool Negative = Value < 0;
    // Negated as unsigned, because the most negative 128-bit value has no positive signed
    // counterpart.
    UInt128 Magnitude = Negative ? -static_cast<UInt128>(Value) : static_cast<UInt128>(Value);
    // Room enough for the 39 digits of 2^127 and a sign; the digits are filled in from the end
    // backwards.
    char Digits[48];
    char* End = Digits + sizeof Digits;
    char* Cursor = End;
    // The body runs at least once, so zero gives "0" and not an empty string.
    do {
        *--Cursor = char('0' + int(Magnitude % 10));
        Magnitude /= 10;
    } while (Magnitude != 0);
    if (Negative)
        *--Cursor = '-';
    return std::string(Cursor, End);
}

} // namespace

double StoneCostOf(std::int64_t Attempts) {
    return static_cast<double>(static_cast<long double>(Attempts) * StonePriceRub);
}

std::string FormatStoneCost(double StoneCost) {
    // The digits come rounded to 15 significant ones in scientific form,
    // d.dddddddddddddde+XX, from a conversion that no locale touches; the
    // user's separator then goes in once, where the exponent puts it.
    char Scientific[64];
    const auto Converted = std::to_chars(Scientific, Scientific + sizeof Scientific, StoneCost,
                                         std::chars_format::scientific, GeneralFormatDigits - 1);
    std::string_view Text(Scientific, std::size_t(Converted.ptr - Scientific));
    // Infinity and NaN are written as words with no exponent, so they must leave before the
    // parsing below.
    if (!std::isfinite(StoneCost))
        return std::string(Text);
    const bool Negative = Text.front() == '-';
    if (Negative)
        Text.remove_prefix(1);
    const std::size_t ExponentAt = Text.find('e');
    std::string_view ExponentText = Text.substr(ExponentAt + 1);
    // from_chars accepts a minus sign but not a plus.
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
    // Returns before the sign is put in front, so a negative zero also prints as a plain 0.
    if (Digits == "0")
        return "0";

    const char Separator = UserDecimalSeparator();
    std::string Result = Negative ? "-" : "";
    // How many digits stand before the separator. 66.9 arrives as 6.69e+01: digits 669, exponent
    // 1, so two go before it. 0.05 has exponent -2, which gives -1 here and one zero between the
    // separator and the 5.
    const int IntegerDigits = Exponent + 1;
    if (IntegerDigits <= 0) {
        Result += '0';
        Result += Separator;
        Result.append(std::size_t(-IntegerDigits), '0');
        Result += Digits;
    } else if (std::size_t(IntegerDigits) >= Digits.size()) {
        Result += Digits;
        Result.append(std::size_t(IntegerDigits) - Digits.size(), '0');
    } else {
        Result += Digits.substr(0, std::size_t(IntegerDigits));
        Result += Separator;
        Result += Digits.substr(std::size_t(IntegerDigits));
    }
    return Result;
}
TRunSummary MakeSummary(TRefineMode Mode, std::int64_t Attempts, std::int32_t Price) {
    const TModeRule& Rule = ModeRule(Mode);
    TRunSummary Summary;
    Summary.Attempts = Attempts;
    if (Rule.ReportsStoneCost)
        Summary.StoneCost = StoneCostOf(Attempts);

    // A 64-bit count times a 32-bit price needs at most 96 bits, so this product cannot overflow.
    const Int128 TrueProduct = static_cast<Int128>(Attempts) * Price;
    constexpr auto Max = std::numeric_limits<std::int64_t>::max();
    constexpr auto Min = std::numeric_limits<std::int64_t>::min();
    Summary.MirageCostOverflow = TrueProduct > Max || TrueProduct < Min;
    Summary.MirageCost = TrueProduct > Max   ? Max
                         : TrueProduct < Min ? Min
                                             : std::int64_t(TrueProduct);
    // Above the limit the game's own wording; below it (a pasted negative
    // price on billions of attempts) the exact product rather than a wrapped one.
    const std::string MirageText =
        TrueProduct > Max ? std::string(MirageOverflowText) : Int128ToString(TrueProduct);

    Summary.AttemptsLine = std::string(Rule.AttemptsPrefix) + std::to_string(Attempts);
    Summary.CostLine = std::string(Rule.CostPrefix);
    if (Rule.ReportsStoneCost) {
        Summary.CostLine += FormatStoneCost(Summary.StoneCost);
        Summary.CostLine += StoneCostUnit;
        Summary.CostLine += MirageCostLabel;
    }
    Summary.CostLine += MirageText;
    return Summary;
}
