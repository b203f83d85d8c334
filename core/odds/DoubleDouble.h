#pragma once

#include <cstdint>

// A real carried as the unevaluated sum of two doubles, about 106 bits of
// mantissa. Raising a chain's matrix to the power n multiplies the relative
// rounding error by about n; with a few hundred million attempts in play, a
// plain long double would leave only a few digits to decide a quantile by,
// this keeps more than twenty.
//
// Only what non-negative quantities need: the sum is the quick form, which is
// exact to the last bits when both operands have the same sign.
struct TDoubleDouble {
    double Hi = 0;
    double Lo = 0;

    // Numerator / Denominator for integers of at most 53 bits, correctly
    // rounded to the full width.
    static TDoubleDouble FromFraction(std::int64_t Numerator, std::int64_t Denominator);

    explicit operator long double() const { return static_cast<long double>(Hi) + Lo; }
    explicit operator double() const { return Hi + Lo; }
};

namespace DoubleDoubleDetail {

// Hi + Lo == A + B exactly, whatever their magnitudes.
inline TDoubleDouble TwoSum(double A, double B) {
    const double Sum = A + B;
    const double BPart = Sum - A;
    return {Sum, (A - (Sum - BPart)) + (B - BPart)};
}

// Hi + Lo == A + B exactly, for |A| >= |B|.
inline TDoubleDouble QuickTwoSum(double A, double B) {
    const double Sum = A + B;
    return {Sum, B - (Sum - A)};
}

// Hi + Lo == A * B exactly, by Dekker's split: no fused multiply-add needed,
// so the same on every processor.
inline TDoubleDouble TwoProduct(double A, double B) {
    constexpr double Splitter = 134217729.0; // 2^27 + 1
    const double ASplit = Splitter * A;
    const double AHi = ASplit - (ASplit - A);
    const double ALo = A - AHi;
    const double BSplit = Splitter * B;
    const double BHi = BSplit - (BSplit - B);
    const double BLo = B - BHi;
    const double Product = A * B;
    return {Product, ((AHi * BHi - Product) + AHi * BLo + ALo * BHi) + ALo * BLo};
}

} // namespace DoubleDoubleDetail

inline TDoubleDouble operator+(TDoubleDouble A, TDoubleDouble B) {
    TDoubleDouble Sum = DoubleDoubleDetail::TwoSum(A.Hi, B.Hi);
    return DoubleDoubleDetail::QuickTwoSum(Sum.Hi, Sum.Lo + (A.Lo + B.Lo));
}

inline TDoubleDouble operator*(TDoubleDouble A, TDoubleDouble B) {
    TDoubleDouble Product = DoubleDoubleDetail::TwoProduct(A.Hi, B.Hi);
    return DoubleDoubleDetail::QuickTwoSum(Product.Hi, Product.Lo + (A.Hi * B.Lo + A.Lo * B.Hi));
}

inline bool operator<(TDoubleDouble A, TDoubleDouble B) {
    return A.Hi < B.Hi || (A.Hi == B.Hi && A.Lo < B.Lo);
}

inline bool operator<=(TDoubleDouble A, TDoubleDouble B) {
    return !(B < A);
}

inline TDoubleDouble TDoubleDouble::FromFraction(std::int64_t Numerator, std::int64_t Denominator) {
    const double N = double(Numerator);
    const double D = double(Denominator);
    const double First = N / D;
    // The remainder N - First * D is exact: First * D is within a rounding of N.
    const TDoubleDouble Back = DoubleDoubleDetail::TwoProduct(First, D);
    const double Remainder = (N - Back.Hi) - Back.Lo;
    return DoubleDoubleDetail::QuickTwoSum(First, Remainder / D);
}
