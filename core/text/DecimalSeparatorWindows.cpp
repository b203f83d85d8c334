#include "text/DecimalSeparator.h"

#include <windows.h>

#include <iterator>

char UserDecimalSeparator() {
    // The regional settings allow up to three characters of any script.
    wchar_t Separator[8] = {};
    const int Length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, Separator,
                                       int(std::size(Separator)));
    if (Length != 2 || Separator[0] < 0x21 || Separator[0] > 0x7E)
        return '.';
    return char(Separator[0]);
}
