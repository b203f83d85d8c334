#pragma once

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

// The locales the tests run under (tools/make-test-locales.sh compiles them),
// and whether each writes a decimal comma.
struct TTestLocale {
    const char* Name;
    bool Comma;
};
inline constexpr TTestLocale TestLocales[] = {
    {"ru_RU.UTF-8", true}, {"de_DE.UTF-8", true}, {"C", false}, {"en_US.UTF-8", false}};

// Whether the C library has the named locale (tools/make-test-locales.sh
// compiles the ones the tests use).
inline bool LocaleInstalled(const char* Name) {
    locale_t Locale = newlocale(LC_ALL_MASK, Name, locale_t(nullptr));
    if (Locale)
        freelocale(Locale);
    return Locale != locale_t(nullptr);
}

// For one scope, LC_ALL=Name in the environment and the process's C locale
// taken from it, as the program's start does; both are restored after.
class TProcessLocale {
public:
    explicit TProcessLocale(const char* Name) : OldLocale(std::setlocale(LC_ALL, nullptr)) {
        if (const char* Old = std::getenv("LC_ALL"))
            OldVariable = Old;
        setenv("LC_ALL", Name, 1);
        Applied = std::setlocale(LC_ALL, "") != nullptr;
    }
    ~TProcessLocale() {
        if (OldVariable)
            setenv("LC_ALL", OldVariable->c_str(), 1);
        else
            unsetenv("LC_ALL");
        std::setlocale(LC_ALL, OldLocale.c_str());
    }
    TProcessLocale(const TProcessLocale&) = delete;
    TProcessLocale& operator=(const TProcessLocale&) = delete;

    bool Applied = false;

private:
    std::string OldLocale;
    std::optional<std::string> OldVariable;
};

// What a test says when a locale it needs is missing.
inline std::string MissingLocaleMessage(const char* Name) {
    return std::string(Name) + " is not installed; tools/make-test-locales.sh compiles it";
}
