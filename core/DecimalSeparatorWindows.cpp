/*
 * Returns the decimal separator of the user's Windows settings as UTF-8.
 */
#include "DecimalSeparator.h"

#include "WideText.h"

#include <windows.h>

#include <iterator>

std::string UserDecimalSeparator() {
    // The regional settings allow up to three characters.
    wchar_t Separator[8] = {};
    const int Length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, Separator,
                                       int(std::size(Separator)));
    // The length counts the closing null: 0 is a failure, 1 an empty separator.
    if (Length <= 1)
        return ".";
    return Utf8FromWide(std::wstring_view(Separator, std::size_t(Length - 1)));
}
