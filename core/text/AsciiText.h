#pragma once

#include <string_view>

// Letters, digits and case as ASCII has them, whatever the C locale says:
// RTF control words, check file keys, address schemes and drive letters are
// ASCII by their formats, and a byte of a UTF-8 sequence is never one of
// them.

constexpr bool IsAsciiLetter(char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

constexpr bool IsAsciiDigit(char C) {
    return C >= '0' && C <= '9';
}

constexpr char AsciiLower(char C) {
    return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C;
}

// 0 .. 15 for a hexadecimal digit of either case, -1 for any other byte.
constexpr int HexDigitValue(char C) {
    if (IsAsciiDigit(C))
        return C - '0';
    const char Lower = AsciiLower(C);
    if (Lower >= 'a' && Lower <= 'f')
        return Lower - 'a' + 10;
    return -1;
}

// Whether A and B are the same but for the case of their ASCII letters.
constexpr bool SameIgnoringAsciiCase(std::string_view A, std::string_view B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (AsciiLower(A[I]) != AsciiLower(B[I]))
            return false;
    return true;
}

constexpr bool StartsWithIgnoringAsciiCase(std::string_view Text, std::string_view Prefix) {
    return Text.size() >= Prefix.size() &&
           SameIgnoringAsciiCase(Text.substr(0, Prefix.size()), Prefix);
}
