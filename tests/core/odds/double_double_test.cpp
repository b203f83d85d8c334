#include "odds/DoubleDouble.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// |A - B| / B in units of 2^-104, with B known exactly as a fraction of
// integers: A - Numerator / Denominator is formed without rounding it away.
double ErrorInUnits(TDoubleDouble A, std::int64_t Numerator, std::int64_t Denominator) {
    // A * Denominator - Numerator, exact enough: the products are double-double.
    const TDoubleDouble Scaled = A * TDoubleDouble{double(Denominator), 0};
    const double Gap = (Scaled.Hi - double(Numerator)) + Scaled.Lo;
    return std::fabs(Gap) / double(Numerator) * 0x1p104;
}

} // namespace

TEST(DoubleDouble, FractionsAndProductsKeepAboutHundredAndFourBits) {
    // 1/10 is no double; its double-double holds about 106 bits of it.
    EXPECT_LT(ErrorInUnits(TDoubleDouble::FromFraction(1, 10), 1, 10), 4.0);
    EXPECT_LT(ErrorInUnits(TDoubleDouble::FromFraction(2, 4645), 2, 4645), 4.0);
    EXPECT_EQ(double(TDoubleDouble::FromFraction(1, 10)), 0.1);

    // (49/100)^8 by squaring, against the exact 33232930569601 / 10^16.
    TDoubleDouble Power = TDoubleDouble::FromFraction(49, 100);
    for (int Round = 0; Round < 3; ++Round)
        Power = Power * Power;
    EXPECT_LT(ErrorInUnits(Power, 33232930569601, 10000000000000000), 32.0);

    // Sums of many small positive parts lose nothing a double would.
    TDoubleDouble Sum;
    const TDoubleDouble Third = TDoubleDouble::FromFraction(1, 3);
    for (int I = 0; I < 3000; ++I)
        Sum = Sum + Third;
    EXPECT_LT(ErrorInUnits(Sum, 1000, 1), 4000.0);
    EXPECT_GT(std::fabs(Sum.Lo), 0.0); // the low part carries the rest
}

TEST(DoubleDouble, OrdersByBothParts) {
    const TDoubleDouble One{1, 0};
    const TDoubleDouble JustAbove{1, 0x1p-80};
    const TDoubleDouble JustBelow{1, -0x1p-80};
    EXPECT_LT(JustBelow, One);
    EXPECT_LT(One, JustAbove);
    EXPECT_LE(One, One);
    EXPECT_FALSE(JustAbove <= One);
    const TDoubleDouble Half{0.5, 0x1p-60};
    EXPECT_LT(Half, JustBelow);
}
