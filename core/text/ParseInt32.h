#pragma once

#include "base/Errors.h"

#include <cstdint>
#include <string>
#include <string_view>

// Converts Text to a signed 32-bit integer. Accepted: leading spaces, an
// optional sign, then decimal digits (range -2147483648 .. 2147483647) or a
// hexadecimal prefix ("$", "x", "X", "0x", "0X") and hex digits, read as a
// 32-bit pattern ($FFFFFFFF is -1). Anything else throws EConvertError.
std::int32_t ParseInt32(std::string_view Text);

// The same rules without the exception: false where ParseInt32 would throw.
bool TryParseInt32(std::string_view Text, std::int32_t& Value);

// "''<Text>'' is not a valid integer value"
std::string InvalidIntegerMessage(std::string_view Text);
