/*
 * Reads 32-bit integers from text in one pass: blanks, sign, then either a hexadecimal pattern or
 * decimal digits. TryParseInt32 does all the work and writes Value only on success. ParseInt32
 * wraps it and turns a false into an exception.
 */
#include "text/ParseInt32.h"

#include "text/AsciiText.h"

namespace {

// Length of the hexadecimal prefix at the start of Digits, or 0 for none.
std::size_t HexPrefixLength(std::string_view Digits) {
    if (!Digits.empty() && (Digits[0] == '$' || Digits[0] == 'x' || Digits[0] == 'X'))
        return 1;
    if (Digits.size() >= 2 && Digits[0] == '0' && (Digits[1] == 'x' || Digits[1] == 'X'))
        return 2;
    return 0;
}

} // namespace

bool TryParseInt32(std::string_view Text, std::int32_t& Value) {
    std::size_t Pos = Text.find_first_not_of(' ');
    if (Pos == std::string_view::npos)
        return false;
    bool Negative = false;
    if (Text[Pos] == '-' || Text[Pos] == '+') {
        Negative = Text[Pos] == '-';
        ++Pos;
    }
    std::string_view Digits = Text.substr(Pos);

    // A lone "0" has no prefix and goes on to the decimal branch, while "0x" with nothing after it
    // is refused.
    if (std::size_t Prefix = HexPrefixLength(Digits)) {
        Digits.remove_prefix(Prefix);
        if (Digits.empty())
            return false;
        std::uint64_t Pattern = 0;
        for (char C : Digits) {
            int D = HexDigitValue(C);
            if (D < 0)
                return false;
            Pattern = Pattern << 4 | unsigned(D);
            // Checked after each digit, so Pattern never outgrows 64 bits and leading zeros do no
            // harm.
            if (Pattern > 0xFFFFFFFFu)
                return false;
        }
        std::uint32_t Bits = std::uint32_t(Pattern);
        // Unsigned negation wraps: "-$1" becomes 0xFFFFFFFF, which is -1.
        if (Negative)
            Bits = 0u - Bits;
        Value = std::int32_t(Bits);
        return true;
    }

    if (Digits.empty())
        return false;
    // The negative side reaches one further, to -2147483648.
    const std::uint64_t Limit = Negative ? 2147483648u : 2147483647u;
    std::uint64_t Magnitude = 0;
    for (char C : Digits) {
        if (!IsAsciiDigit(C))
            return false;
        Magnitude = Magnitude * 10 + unsigned(C - '0');
        if (Magnitude > Limit)
            return false;
    }
    // Negated in 64 bits, because 2147483648 has no positive 32-bit form.
    Value = Negative ? std::int32_t(-std::int64_t(Magnitude)) : std::int32_t(Magnitude);
    return true;
}

std::int32_t ParseInt32(std::string_view Text) {
    std::int32_t Value = 0;
    if (!TryParseInt32(Text, Value))
        throw EConvertError(InvalidIntegerMessage(Text));
    return Value;
}

std::string InvalidIntegerMessage(std::string_view Text) {
    std::string Message = "''";
    Message += Text;
    Message += "'' is not a valid integer value";
    return Message;
}
