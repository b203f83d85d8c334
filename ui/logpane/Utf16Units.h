#pragma once

// UTF-16 units the log readers give a meaning of their own.

inline constexpr char16_t ReplacementCharacter = 0xFFFD;
inline constexpr char16_t FirstSurrogate = 0xD800;
inline constexpr char16_t FirstLowSurrogate = 0xDC00;
inline constexpr char16_t LastSurrogate = 0xDFFF;

constexpr bool IsHighSurrogate(char16_t Unit) {
    return Unit >= FirstSurrogate && Unit < FirstLowSurrogate;
}
constexpr bool IsLowSurrogate(char16_t Unit) {
    return Unit >= FirstLowSurrogate && Unit <= LastSurrogate;
}
constexpr bool IsSurrogate(char16_t Unit) {
    return Unit >= FirstSurrogate && Unit <= LastSurrogate;
}
