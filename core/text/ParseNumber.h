#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

// Text as a whole number of type Number, all of it: decimal digits, a
// leading '-' for a signed type, nothing before or after them (no blank, no
// '+'). False where Text is not such a number or is out of Number's range;
// Value is then left as it was. Command-line values and the counts the odds
// window's fields hold are read so.
template <typename Number>
bool ParseNumber(std::string_view Text, Number& Value) {
    const char* const End = Text.data() + Text.size();
    Number Read{};
    const auto [Stop, Error] = std::from_chars(Text.data(), End, Read);
    if (Error != std::errc() || Stop != End)
        return false;
    Value = Read;
    return true;
}
