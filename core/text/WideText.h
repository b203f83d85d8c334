#pragma once

// Conversions between the UTF-8 the program keeps its texts in and the
// UTF-16 of Windows' wide calls. Windows only.

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view Utf8);
std::string Utf8FromWide(std::wstring_view Wide);
