#pragma once

#include <cstdint>
#include <string>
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

// What a field takes: Least .. Most. A field whose values form a short range
// of their own (a level, a number of runs) names the range where a number
// lies beyond either end of it; another names the limit crossed, in digits
// or as MostText where that reads better ("10¹⁵").
struct TNumberLimits {
    std::int64_t Least = 0;
    std::int64_t Most = 0;
    bool NamedAsRange = false;
    std::string_view MostText = {};
};

// The short note beside a field that holds no acceptable number, in words
// (UTF-8); empty where Value, read as Reading says, lies within Limits. A
// text that is not written as a number, an empty one too, is "не число"; a
// negative number is "не меньше 0", whatever the field takes, since a minus
// sign is the one fault every field's user makes alike; beyond the limits
// "от 0 до 11" or "не больше 2 147 483 647", as Limits say.
std::string NumberNote(TNumberReading Reading, std::int64_t Value, const TNumberLimits& Limits);
