/*
 * Changes locale variables, and for TProcessLocale the C locale too, and restores them on
 * destruction.
 */
#include "tests/support/ProcessLocale.h"

#include "tests/support/TestEnvironment.h"

#include <clocale>
#include <iterator>
#include <locale.h>

namespace {

// The order matters: Saved[I] holds the old value of entry I.
constexpr const char* NumericVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

} // namespace

bool LocaleInstalled(const char* Name) {
    // Tries the locale without switching the process to it.
    locale_t Locale = newlocale(LC_ALL_MASK, Name, locale_t(nullptr));
    if (Locale)
        freelocale(Locale);
    return Locale != locale_t(nullptr);
}

TScopedNumericLocale::TScopedNumericLocale(const char* Name) {
    for (const char* Variable : NumericVariables) {
        Saved.push_back(EnvironmentValue(Variable));
        // LC_ALL would override LC_NUMERIC, so it has to go.
        UnsetEnvironmentValue(Variable);
    }
    SetEnvironmentValue("LC_NUMERIC", Name);
}

TScopedNumericLocale::~TScopedNumericLocale() {
    for (std::size_t I = 0; I < std::size(NumericVariables); ++I) {
        // A variable that was unset is removed again, not set to empty.
        if (Saved[I])
            SetEnvironmentValue(NumericVariables[I], *Saved[I]);
        else
            UnsetEnvironmentValue(NumericVariables[I]);
    }
}

// The old name is copied into a string, since a later setlocale may overwrite the returned buffer.
TProcessLocale::TProcessLocale(const char* Name)
    : OldLocale(std::setlocale(LC_ALL, nullptr)), OldVariable(EnvironmentValue("LC_ALL")) {
    SetEnvironmentValue("LC_ALL", Name);
    // Reads the environment, so LC_ALL must be set first; on failure the locale stays unchanged.
    Applied = std::setlocale(LC_ALL, "") != nullptr;
}

TProcessLocale::~TProcessLocale() {
    if (OldVariable)
        SetEnvironmentValue("LC_ALL", *OldVariable);
    else
        UnsetEnvironmentValue("LC_ALL");
    std::setlocale(LC_ALL, OldLocale.c_str());
}
