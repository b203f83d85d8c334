#pragma once

#include <optional>
#include <string>
#include <vector>

// Gives the user, for the object's life, the number format of the locale
// Name ("ru_RU.UTF-8", "C"), the way a user gets it on each system: on
// Linux through LC_NUMERIC (LC_ALL and LANG unset), on Windows through the
// decimal separator of the user's regional settings.
class TScopedNumericLocale {
public:
    explicit TScopedNumericLocale(const char* Name);
    ~TScopedNumericLocale();
    TScopedNumericLocale(const TScopedNumericLocale&) = delete;
    TScopedNumericLocale& operator=(const TScopedNumericLocale&) = delete;

private:
    std::vector<std::optional<std::string>> Saved;
};
