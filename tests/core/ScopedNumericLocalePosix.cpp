/*
 * Sets the locale variables aside in the order of Variables, leaves LC_NUMERIC alone set, and on
 * destruction puts each back by its index.
 */
#include "ScopedNumericLocale.h"

#include "TestEnvironment.h"

#include <iterator>

namespace {

constexpr const char* Variables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

} // namespace

TScopedNumericLocale::TScopedNumericLocale(const char* Name) {
    for (const char* Variable : Variables) {
        Saved.push_back(EnvironmentValue(Variable));
        UnsetEnvironmentValue(Variable);
    }
    SetEnvironmentValue("LC_NUMERIC", Name);
}

TScopedNumericLocale::~TScopedNumericLocale() {
    for (std::size_t I = 0; I < std::size(Variables); ++I) {
        // An empty entry marks a variable that was unset before, so it is removed again.
        if (Saved[I])
            SetEnvironmentValue(Variables[I], *Saved[I]);
        else
            UnsetEnvironmentValue(Variables[I]);
    }
}
