/*
 * Turns a climb's attempt count and the mirage price into costs and two lines of text. The mirage
 * product is worked out in 128 bits, and from it come the overflow flag, the saturated number and
 * the printed text.
 */
#include "run/RunSummary.h"

#include "text/GeneralFormat.h"

#include <limits>
#include <string_view>

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr std::string_view StoneCostUnit = " руб,";
constexpr std::string_view MirageCostLabel = " Cтоимость миражей: "; // Latin C
constexpr std::string_view MirageOverflowText = "Более 9223372036854775807";

std::string Int128ToString(Int128 Value) {
    const bool Negative = Value < 0;
    // Negated after the conversion to unsigned, where even the lowest 128-bit value has a
    // magnitude that fits.
    UInt128 Magnitude = Negative ? -static_cast<UInt128>(Value) : static_cast<UInt128>(Value);
    // Room for the 39 digits a 128-bit magnitude can have, and a sign.
    char Digits[48];
    char* End = Digits + sizeof Digits;
    char* Cursor = End;
    // Digits are written backwards from the end; testing after the first one makes zero come out
    // as "0".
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

TRunSummary MakeSummary(TRefineMode Mode, std::int64_t Attempts, std::int32_t Price) {
    const TModeRule& Rule = ModeRule(Mode);
    TRunSummary Summary;
    Summary.Attempts = Attempts;
    if (Rule.ReportsStoneCost)
        Summary.StoneCost = StoneCostOf(Attempts);

    // Widened before multiplying, so a 64-bit count times a 32-bit price cannot overflow. For
    // example, 300000000000000 attempts at 40000 give 12 x 10^18, above Max: the cost saturates,
    // the flag is set and the overflow wording is printed.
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
        Summary.CostLine += FormatGeneral(Summary.StoneCost);
        Summary.CostLine += StoneCostUnit;
        Summary.CostLine += MirageCostLabel;
    }
    Summary.CostLine += MirageText;
    return Summary;
}
