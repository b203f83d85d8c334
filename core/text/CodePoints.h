#pragma once

// Code points the text decoders and the log readers give a meaning of their
// own. Each is a char32_t; a UTF-16 unit compares with them as it is.

inline constexpr char32_t ReplacementCharacter = 0xFFFD;
inline constexpr char32_t MaxCodePoint = 0x10FFFF;
inline constexpr char32_t FirstSurrogate = 0xD800;
inline constexpr char32_t FirstLowSurrogate = 0xDC00;
inline constexpr char32_t LastSurrogate = 0xDFFF;
// The first code point that takes two UTF-16 units.
inline constexpr char32_t FirstSupplementary = 0x10000;

constexpr bool IsHighSurrogate(char32_t Unit) {
    return Unit >= FirstSurrogate && Unit < FirstLowSurrogate;
}
constexpr bool IsLowSurrogate(char32_t Unit) {
    return Unit >= FirstLowSurrogate && Unit <= LastSurrogate;
}
constexpr bool IsSurrogate(char32_t Unit) {
    return Unit >= FirstSurrogate && Unit <= LastSurrogate;
}
