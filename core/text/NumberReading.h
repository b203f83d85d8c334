#pragma once

#include <cstdint>
#include <string_view>

// A field's text read as a number, and where it is none, why: not written
// as a number at all, or a number beyond the range of the type that holds
// it, so that a note can say which.
enum class TNumberReading { Number, NotANumber, TooLarge, TooSmall };

// By the rules of ParseInt32. A text written as its numbers are, leading
// blanks, sign, hexadecimal prefix and all, that is out of range is too
// large, or too small where it has a "-".
TNumberReading ReadInt32Text(std::string_view Text, std::int32_t& Value);

// A count as ParseNumber reads a signed 64-bit one that must not be
// negative: plain decimal digits; "-" and digits is too small.
TNumberReading ReadCountText(std::string_view Text, std::int64_t& Value);
