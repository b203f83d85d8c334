/*
 * Writes numbers as text for readers and scripts. The readable forms go through FixedText for
 * rounding and the separator, then GroupDigits for the spaces, and ReadablePercent first settles
 * how many decimals to show. PlainReal and ProductText stand apart and group nothing.
 */
#include "text/NumberText.h"

#include "text/DecimalSeparator.h"
#include "text/GeneralFormat.h"

#include <charconv>
#include <cmath>

namespace {

__extension__ typedef unsigned __int128 TUint128;

constexpr int MaxPercentDecimals = 40;

std::string FixedText(double Value, int Decimals, char DecimalSeparator) {
    // The longest double has 309 digits before the point, so with sign, point and 40 decimals the
    // text takes 351 characters.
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
    // The general format, with a point where the user's separator went.
    std::string Text = FormatGeneral(Value);
    const std::size_t Point = Text.find(UserDecimalSeparator(), Text.starts_with('-') ? 1 : 0);
    if (Point != std::string::npos)
        Text[Point] = '.';
    return Text;
}

std::string GroupDigits(std::string_view Number) {
    const std::size_t First = Number.starts_with('-') ? 1 : 0;
    std::size_t Last = First;
    while (Last < Number.size() && Number[Last] >= '0' && Number[Last] <= '9')
        ++Last;
    if (Last == First)
        return std::string(Number);
    std::string Out(Number.substr(0, First));
    for (std::size_t I = First; I < Last; ++I) {
        // For "1234567" a space goes in before "2" (6 digits left) and "5" (3 left); I > First
        // keeps "123456" from starting with one.
        if (I > First && (Last - I) % 3 == 0)
            Out += ' ';
        Out += Number[I];
    }
    Out += Number.substr(Last);
    return Out;
}

std::string ProductText(std::int64_t Left, std::int64_t Right) {
    // Two factors below 2^63 make less than 2^126.
    TUint128 Product = TUint128(std::uint64_t(Left)) * TUint128(std::uint64_t(Right));
    std::string Digits;
    // The body runs once even for a product of 0, which gives "0".
    do {
        Digits.insert(Digits.begin(), char('0' + int(Product % 10)));
        Product /= 10;
    } while (Product != 0);
    return Digits;
}

std::string ReadableReal(double Value, int Decimals, char DecimalSeparator) {
    return GroupDigits(FixedText(Value, Decimals, DecimalSeparator));
}

std::string ReadablePercent(double Chance, char DecimalSeparator, int Decimals) {
    const double Percent = Chance * 100;
    const double Step = std::pow(10.0, -Decimals);
    std::string Text;
    // With 4 decimals Step is 0.0001, so from 99.99995 up the text is built from 99.9999.
    if (Percent >= 100 - Step / 2) {
        Text = "> " + FixedText(100 - Step, Decimals, DecimalSeparator);
    } else {
        // 0.000123 stops at 5 decimals and reads 0.00012; a zero would run to the cap.
        if (Percent > 0)
            while (Decimals < MaxPercentDecimals && Percent < 10 * std::pow(10.0, -Decimals))
                ++Decimals;
        Text = FixedText(Percent, Decimals, DecimalSeparator);
    }
    return GroupDigits(Text) + " %";
}
