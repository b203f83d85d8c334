#include "tests/support/ProcessLocale.h"

#include "tests/support/TestEnvironment.h"
#include "text/WideText.h"

#include <windows.h>

#include <clocale>
#include <iterator>

namespace {

bool IsPosixName(const std::string& Name) {
    return Name == "C" || Name == "POSIX" || Name.rfind("C.", 0) == 0;
}

// "ru_RU.UTF-8" is "ru-RU" to Windows.
std::wstring WindowsLocaleName(const std::string& Name) {
    std::string Base = Name.substr(0, Name.find_first_of(".@"));
    for (char& C : Base)
        if (C == '_')
            C = '-';
    return WideFromUtf8(Base);
}

std::wstring DecimalSeparatorOf(const wchar_t* Locale) {
    wchar_t Separator[8] = {};
    const int Length =
        GetLocaleInfoEx(Locale, LOCALE_SDECIMAL, Separator, int(std::size(Separator)));
    return Length > 1 ? std::wstring(Separator, std::size_t(Length - 1)) : L".";
}

void SetUserDecimalSeparator(const std::wstring& Separator) {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, Separator.c_str());
}

} // namespace

bool LocaleInstalled(const char* Name) {
    return IsPosixName(Name) || IsValidLocaleName(WindowsLocaleName(Name).c_str());
}

// This changes the user's own settings for the scope, as a user would in the
// control panel (which is why the tests that do it run alone); the
// destructor puts the old separator back.
TScopedNumericLocale::TScopedNumericLocale(const char* Name) {
    Saved.push_back(Utf8FromWide(DecimalSeparatorOf(LOCALE_NAME_USER_DEFAULT)));
    SetUserDecimalSeparator(
        IsPosixName(Name) ? L"." : DecimalSeparatorOf(WindowsLocaleName(Name).c_str()));
}

TScopedNumericLocale::~TScopedNumericLocale() {
    SetUserDecimalSeparator(WideFromUtf8(*Saved.front()));
}

// LC_ALL reaches the programs a test starts, which under Wine take their
// locale from it.
TProcessLocale::TProcessLocale(const char* Name)
    : OldLocale(std::setlocale(LC_ALL, nullptr)), OldVariable(EnvironmentValue("LC_ALL")) {
    SetEnvironmentValue("LC_ALL", Name);
    UserFormat.emplace(Name);
    Applied = std::setlocale(LC_ALL, "") != nullptr;
}

TProcessLocale::~TProcessLocale() {
    UserFormat.reset();
    if (OldVariable)
        SetEnvironmentValue("LC_ALL", *OldVariable);
    else
        UnsetEnvironmentValue("LC_ALL");
    std::setlocale(LC_ALL, OldLocale.c_str());
}
