#include "odds/ClimbDistribution.h"

#include <cassert>
#include <cmath>

namespace {

// Beyond 2^Top attempts at most this much of the climb is left: below any
// chance level with a denominator under 2^53, and too little to move a double
// away from 1.
constexpr double TailBound = 0x1p-64;
// See the rounding policy in the header.
constexpr double TieSlack = 0x1p-64;
constexpr int MaxTop = 62;

// Out = Row x Matrix for a Size-wide row and the chain's Size x Size matrix,
// whose last row, the end's, is the unit row: it only carries over the
// chance of having ended already. Column-innermost, so each cell's sum runs
// on its own.
void MultiplyRow(const TDoubleDouble* Row, const TDoubleDouble* Matrix, int Size,
                 TDoubleDouble* Out) {
    const int End = Size - 1;
    for (int Col = 0; Col < End; ++Col)
        Out[Col] = {};
    Out[End] = Row[End];
    for (int Mid = 0; Mid < End; ++Mid) {
        const TDoubleDouble Factor = Row[Mid];
        if (Factor.Hi == 0)
            continue;
        const TDoubleDouble* In = Matrix + Mid * Size;
        for (int Col = 0; Col < Size; ++Col)
            Out[Col] = Out[Col] + Factor * In[Col];
    }
}

// The chance of not having ended yet.
TDoubleDouble Surviving(const TDoubleDouble* Row, int Size) {
    TDoubleDouble Left;
    for (int State = 0; State + 1 < Size; ++State)
        Left = Left + Row[State];
    return Left;
}

} // namespace

TClimbDistribution::TClimbDistribution(const TClimbChain& Chain, int ItemLevel)
    : Size(Chain.States() + 1), Entry(ItemLevel - Chain.StartLevel) {
    assert(Entry >= 0 && Entry < Chain.States());
    const int End = Size - 1;
    const std::size_t Cells = std::size_t(Size) * Size;
    Powers.resize(Cells);
    TDoubleDouble* M = Powers.data();
    for (int State = 0; State < End; ++State) {
        const TFraction Chance = Chain.SuccessChance(State);
        M[State * Size + State + 1] =
            TDoubleDouble::FromFraction(Chance.Numerator, Chance.Denominator);
        // A failure target is never above the state, so it never meets the
        // success entry.
        M[State * Size + Chain.StateAfterFailure(State)] =
            TDoubleDouble::FromFraction(Chance.Denominator - Chance.Numerator, Chance.Denominator);
    }
    M[End * Size + End] = {1, 0};

    for (;;) {
        double Worst = 0;
        for (int Row = 0; Row < End; ++Row)
            Worst = std::fmax(Worst, Surviving(Power(Top) + Row * Size, Size).Hi);
        if (Worst <= TailBound || Top == MaxTop)
            break;
        Powers.resize(Powers.size() + Cells);
        const TDoubleDouble* Last = Power(Top);
        TDoubleDouble* Square = Powers.data() + (Top + 1) * Cells;
        for (int Row = 0; Row < Size; ++Row)
            MultiplyRow(Last + Row * Size, Last, Size, Square + Row * Size);
        ++Top;
    }
}

TClimbDistribution::TRow TClimbDistribution::Start() const {
    TRow Row{};
    Row[std::size_t(Entry)] = {1, 0};
    return Row;
}

TClimbDistribution::TRow TClimbDistribution::Advanced(const TRow& Row, int Exponent) const {
    TRow Next;
    MultiplyRow(Row.data(), Power(Exponent), Size, Next.data());
    return Next;
}

std::int64_t TClimbDistribution::AttemptsForChance(TFraction Level) const {
    const bool FromBelow = 2 * Level.Numerator <= Level.Denominator;
    // q (1 - slack) for the chance reached, (1 - q)(1 + slack) for the chance left.
    const TDoubleDouble Bound =
        TDoubleDouble::FromFraction(
            FromBelow ? Level.Numerator : Level.Denominator - Level.Numerator, Level.Denominator) *
        TDoubleDouble{1, FromBelow ? -TieSlack : TieSlack};
    auto Reached = [&](const TRow& Row) {
        return FromBelow ? Bound <= Row[Size - 1] : Surviving(Row.data(), Size) <= Bound;
    };

    // The longest run of attempts that has not reached the level yet; at
    // 2^Top attempts every level is reached.
    TRow Row = Start();
    std::int64_t NotYet = 0;
    for (int Exponent = Top - 1; Exponent >= 0; --Exponent) {
        const TRow Trial = Advanced(Row, Exponent);
        if (!Reached(Trial)) {
            Row = Trial;
            NotYet += std::int64_t(1) << Exponent;
        }
    }
    return NotYet + 1;
}

TClimbDistribution::TRow TClimbDistribution::AdvancedBy(TRow Row, std::int64_t Attempts) const {
    for (int Exponent = 0; Exponent < Top; ++Exponent)
        if (Attempts >> Exponent & 1)
            Row = Advanced(Row, Exponent);
    return Row;
}

double TClimbDistribution::ChanceWithin(std::int64_t Attempts) const {
    if (Attempts <= 0)
        return 0;
    if (Attempts >= std::int64_t(1) << Top)
        return 1;
    return double(AdvancedBy(Start(), Attempts)[Size - 1]);
}

double TClimbDistribution::ChanceBeyond(std::int64_t Attempts) const {
    if (Attempts <= 0)
        return 1;
    // Past 2^Top the tail lies below 2^-64 and is taken as gone, as above.
    if (Attempts >= std::int64_t(1) << Top)
        return 0;
    const TRow Row = AdvancedBy(Start(), Attempts);
    return double(Surviving(Row.data(), Size));
}

std::vector<double>
TClimbDistribution::ChancesWithin(std::span<const std::int64_t> Attempts) const {
    std::vector<double> Chances;
    Chances.reserve(Attempts.size());
    const std::int64_t Horizon = std::int64_t(1) << Top;
    TRow Row = Start();
    std::int64_t Done = 0;
    for (const std::int64_t Point : Attempts) {
        if (Point <= 0) {
            Chances.push_back(0);
        } else if (Point >= Horizon) {
            Chances.push_back(1);
        } else {
            Row = AdvancedBy(Row, Point - Done);
            Done = Point;
            Chances.push_back(double(Row[Size - 1]));
        }
    }
    return Chances;
}
