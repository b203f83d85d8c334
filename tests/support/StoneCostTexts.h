/*
 * Pairs attempt counts with their cost at 6.69 each, as text with a decimal comma or point: 3
 * attempts give 20.07, and 100 give 669 without decimals. In picks the text by the locale's Comma
 * flag.
 */
#pragma once

#include "tests/support/ProcessLocale.h"

#include <cstdint>

// Stone costs as a user reads them, written out by hand.
struct TStoneCostText {
    std::int64_t Attempts;
    const char* Comma;
    const char* Dot;

    const char* In(const TTestLocale& Locale) const { return Locale.Comma ? Comma : Dot; }
};
inline constexpr TStoneCostText StoneCostTexts[] = {{1, "6,69", "6.69"},
                                                    {3, "20,07", "20.07"},
                                                    {44, "294,36", "294.36"},
                                                    {100, "669", "669"},
                                                    {1581, "10576,89", "10576.89"}};
