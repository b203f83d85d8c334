#include "RunSummary.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <limits>
#include <locale.h>

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr std::string_view StoneCostUnit = " руб,";
constexpr std::string_view MirageCostLabel = " Cтоимость миражей: "; // Latin C
constexpr std::string_view MirageOverflowText = "Более 9223372036854775807";
constexpr int GeneralFormatDigits = 15;

std::string LocaleNameFromEnvironment() {
    for (const char* Variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* Value = std::getenv(Variable);
        if (Value && *Value)
            return Value;
    }
    return "C";
}

// Languages that write a decimal comma, for when the named locale is not
// installed on this machine.
bool LanguageUsesDecimalComma(std::string_view Locale) {
    static constexpr std::string_view CommaLanguages[] = {
        "ru", "uk", "be", "kk", "bg", "sr", "mk", "pl", "cs", "sk", "sl", "hr", "bs", "lt",
        "lv", "et", "fi", "sv", "nb", "nn", "no", "da", "is", "de", "nl", "fr", "es", "it",
        "pt", "ro", "hu", "tr", "el", "az", "ka", "hy", "id", "vi", "ca", "eu", "gl"};
    const std::string_view Language = Locale.substr(0, Locale.find_first_of("_.@"));
    for (std::string_view Comma : CommaLanguages)
        if (Language == Comma)
            return true;
    return false;
}

std::string Int128ToString(Int128 Value) {
    const bool Negative = Value < 0;
    UInt128 Magnitude = Negative ? -static_cast<UInt128>(Value) : static_cast<UInt128>(Value);
    char Digits[48];
    char* End = Digits + sizeof Digits;
    char* Cursor = End;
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

char UserDecimalSeparator() {
    const std::string Name = LocaleNameFromEnvironment();
    if (locale_t Locale = newlocale(LC_NUMERIC_MASK, Name.c_str(), locale_t(nullptr))) {
        const char* Radix = nl_langinfo_l(RADIXCHAR, Locale);
        const char Separator = Radix && Radix[0] && !Radix[1] ? Radix[0] : '.';
        freelocale(Locale);
        return Separator;
    }
    return LanguageUsesDecimalComma(Name) ? ',' : '.';
}

std::string FormatStoneCost(double StoneCost) {
    // Round to 15 significant digits first, then lay them out in fixed point.
    char Scientific[64];
    std::snprintf(Scientific, sizeof Scientific, "%.*e", GeneralFormatDigits - 1, StoneCost);
    std::string_view Text = Scientific;
    const bool Negative = Text.front() == '-';
    if (Negative)
        Text.remove_prefix(1);
    const std::size_t ExponentAt = Text.find('e');
    if (ExponentAt == std::string_view::npos) // inf or nan
        return Scientific;
    const int Exponent = std::atoi(Scientific + (Negative ? 1 : 0) + ExponentAt + 1);
    std::string Digits;
    for (char C : Text.substr(0, ExponentAt))
        if (C != '.')
            Digits += C;
    while (Digits.size() > 1 && Digits.back() == '0')
        Digits.pop_back();
    if (Digits == "0")
        return "0";

    std::string Result = Negative ? "-" : "";
    const int IntegerDigits = Exponent + 1;
    if (IntegerDigits <= 0) {
        Result += '0';
        Result += UserDecimalSeparator();
        Result.append(std::size_t(-IntegerDigits), '0');
        Result += Digits;
    } else if (std::size_t(IntegerDigits) >= Digits.size()) {
        Result += Digits;
        Result.append(std::size_t(IntegerDigits) - Digits.size(), '0');
    } else {
        Result += Digits.substr(0, std::size_t(IntegerDigits));
        Result += UserDecimalSeparator();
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
