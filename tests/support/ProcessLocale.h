#pragma once

#include <optional>
#include <string>
#include <vector>

// The locales the tests run under (scripts/make-test-locales.sh compiles them),
// and whether each writes a decimal comma.
struct TTestLocale {
    const char* Name;
    bool Comma;
};
inline constexpr TTestLocale TestLocales[] = {
    {"ru_RU.UTF-8", true}, {"de_DE.UTF-8", true}, {"C", false}, {"en_US.UTF-8", false}};

// Whether the system has the named locale (scripts/make-test-locales.sh
// compiles the ones the tests use on Linux).
bool LocaleInstalled(const char* Name);

// Gives the user, for one scope, the number format of the locale Name, the
// way a user gets it on each system: on Linux through LC_NUMERIC (LC_ALL and
// LANG unset), on Windows through the decimal separator of the user's
// regional settings. Restored after.
class TScopedNumericLocale {
public:
    explicit TScopedNumericLocale(const char* Name);
    ~TScopedNumericLocale();
    TScopedNumericLocale(const TScopedNumericLocale&) = delete;
    TScopedNumericLocale& operator=(const TScopedNumericLocale&) = delete;

private:
    std::vector<std::optional<std::string>> Saved;
};

// For one scope, LC_ALL=Name in the environment and the process's C locale
// taken from it, as the program's start does (on Windows the user's decimal
// separator too, as above); all restored after.
class TProcessLocale {
public:
    explicit TProcessLocale(const char* Name);
    ~TProcessLocale();
    TProcessLocale(const TProcessLocale&) = delete;
    TProcessLocale& operator=(const TProcessLocale&) = delete;

    bool Applied = false;

private:
    std::string OldLocale;
    std::optional<std::string> OldVariable;
    std::optional<TScopedNumericLocale> UserFormat;
};

// What a test says when a locale it needs is missing.
inline std::string MissingLocaleMessage(const char* Name) {
    return std::string(Name) + " is not installed; scripts/make-test-locales.sh compiles it";
}
