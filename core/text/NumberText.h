#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Value in the general format of the run's stone cost (fixed point, rounded
// to 15 significant digits, no trailing zeros) but with "." whatever the
// locale: for scripts.
std::string PlainReal(double Value);

// The digits before the decimal separator grouped by three with a space, as
// Russian writes numbers: "-1234567,5" gives "-1 234 567,5". A text that does
// not begin with a number comes back unchanged.
std::string GroupDigits(std::string_view Number);

// The exact product of two counts that are not negative, in plain decimal
// digits, however far beyond 64 bits it goes.
std::string ProductText(std::int64_t Left, std::int64_t Right);

// Value rounded to Decimals places, grouped, with the given separator.
std::string ReadableReal(double Value, int Decimals, char DecimalSeparator);

inline constexpr int PercentDecimals = 4;

// A chance that is never a certainty (a climb can always fail once more), as
// a percentage with Decimals decimals, or with as many as its first two
// significant digits need when it is that small. What would round to 100 %
// reads "> 99,9999 %" (as many nines as decimals); only a chance of 0 reads 0.
std::string ReadablePercent(double Chance, char DecimalSeparator, int Decimals = PercentDecimals);
