/*
 * Converts between UTF-8 and UTF-16 with the Windows calls, asking first for the size and then
 * filling a string of that size.
 */
#include "text/WideText.h"

#include <windows.h>

std::wstring WideFromUtf8(std::string_view Utf8) {
    if (Utf8.empty())
        return {};
    // The explicit length means no terminator is needed or counted. Zero is an error to this call,
    // hence the early return.
    const int Size = MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), int(Utf8.size()), nullptr, 0);
    std::wstring Wide(std::size_t(Size > 0 ? Size : 0), L'\0');
    if (Size > 0)
        MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), int(Utf8.size()), Wide.data(), Size);
    return Wide;
}

std::string Utf8FromWide(std::wstring_view Wide) {
    if (Wide.empty())
        return {};
    const int Size = WideCharToMultiByte(CP_UTF8, 0, Wide.data(), int(Wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string Utf8(std::size_t(Size > 0 ? Size : 0), '\0');
    if (Size > 0)
        WideCharToMultiByte(CP_UTF8, 0, Wide.data(), int(Wide.size()), Utf8.data(), Size, nullptr,
                            nullptr);
    return Utf8;
}
