#include "ScopedNumericLocale.h"

#include "WideText.h"

#include <windows.h>

#include <iterator>

namespace {

std::wstring DecimalSeparatorOf(const wchar_t* Locale) {
    wchar_t Separator[8] = {};
    const int Length =
        GetLocaleInfoEx(Locale, LOCALE_SDECIMAL, Separator, int(std::size(Separator)));
    return Length > 1 ? std::wstring(Separator, std::size_t(Length - 1)) : L".";
}

// "ru_RU.UTF-8" is "ru-RU" to Windows; "C" and "POSIX" write a full stop.
std::wstring WindowsLocaleName(const std::string& Name) {
    std::string Base = Name.substr(0, Name.find_first_of(".@"));
    for (char& C : Base)
        if (C == '_')
            C = '-';
    return WideFromUtf8(Base);
}

void SetUserDecimalSeparator(const std::wstring& Separator) {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, Separator.c_str());
}

} // namespace

// This changes the user's own settings for the test's length, as a user
// would in the control panel; the destructor puts the old separator back.
TScopedNumericLocale::TScopedNumericLocale(const char* Name) {
    Saved.push_back(Utf8FromWide(DecimalSeparatorOf(LOCALE_NAME_USER_DEFAULT)));
    const std::string Text = Name;
    const bool Posix = Text == "C" || Text == "POSIX" || Text.rfind("C.", 0) == 0;
    SetUserDecimalSeparator(Posix ? L"." : DecimalSeparatorOf(WindowsLocaleName(Text).c_str()));
}

TScopedNumericLocale::~TScopedNumericLocale() {
    SetUserDecimalSeparator(WideFromUtf8(*Saved.front()));
}
