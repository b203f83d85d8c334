#pragma once

// Plain, slow ways to the figures of a climb, for checking the solver by:
// the chain's matrix taken from the run's own draw predicate, a dense linear
// solve, and the distribution stepped one attempt at a time. A plan picks the
// mode of each target level; a mode alone is the plan that uses it everywhere.
// Where an item already stands above the climb's start (the game's rule puts
// an item at +L in the climb 0 -> E), the chain is the same and only its
// first state, Entry (L - S), differs.

#include "odds/ClimbChain.h" // TFraction
#include "rules/RefinePlan.h"
#include "rules/RefineRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace oracle {

using TMatrix = std::vector<std::vector<long double>>;

// The chance of one attempt at target t, counted over every value the draw
// can take.
inline long double SuccessChance(TRefineMode Mode, int Target) {
    const TModeRule& Rule = ModeRule(Mode);
    const std::uint32_t Range = DrawRange(Rule, Target);
    std::uint32_t Successes = 0;
    for (std::uint32_t R = 0; R < Range; ++R)
        Successes += DrawSucceeds(Rule, Target, R);
    return static_cast<long double>(Successes) / Range;
}

// Q[i][j]: the chance that an attempt at target Start+1+i leads to target
// Start+1+j; the rest of row i ends the climb.
inline TMatrix Transitions(const TRefinePlan& Plan) {
    const int Start = Plan.StartLevel;
    const int N = Plan.EndLevel - Start;
    TMatrix Q(N, std::vector<long double>(N, 0.0L));
    for (int I = 0; I < N; ++I) {
        const int Target = Start + 1 + I;
        const TRefineMode Mode = Plan.ModeAt(Target);
        const long double P = SuccessChance(Mode, Target);
        if (I + 1 < N)
            Q[I][I + 1] += P;
        Q[I][TargetAfterFailure(ModeRule(Mode).Fail, Target, Start) - Start - 1] += 1 - P;
    }
    return Q;
}

// x with (I - Q) x = B, by Gaussian elimination with partial pivoting.
inline std::vector<long double> SolveUnitMinus(const TMatrix& Q, std::vector<long double> B) {
    const int N = int(Q.size());
    TMatrix A(N, std::vector<long double>(N));
    for (int I = 0; I < N; ++I)
        for (int J = 0; J < N; ++J)
            A[I][J] = (I == J) - Q[I][J];
    for (int Col = 0; Col < N; ++Col) {
        int Pivot = Col;
        for (int Row = Col + 1; Row < N; ++Row)
            if (std::fabs(A[Row][Col]) > std::fabs(A[Pivot][Col]))
                Pivot = Row;
        std::swap(A[Col], A[Pivot]);
        std::swap(B[Col], B[Pivot]);
        for (int Row = Col + 1; Row < N; ++Row) {
            const long double Factor = A[Row][Col] / A[Col][Col];
            for (int K = Col; K < N; ++K)
                A[Row][K] -= Factor * A[Col][K];
            B[Row] -= Factor * B[Col];
        }
    }
    std::vector<long double> X(N);
    for (int Row = N - 1; Row >= 0; --Row) {
        long double Sum = B[Row];
        for (int K = Row + 1; K < N; ++K)
            Sum -= A[Row][K] * X[K];
        X[Row] = Sum / A[Row][Row];
    }
    return X;
}

struct TMoments {
    long double Mean = 0;
    long double Variance = 0;
};

// From the fundamental matrix: m = (I - Q)^-1 1, and the second moment
// s = (I - Q)^-1 (1 + 2 Q m), read at the entry state.
inline TMoments Moments(const TRefinePlan& Plan, int Entry = 0) {
    const TMatrix Q = Transitions(Plan);
    const int N = int(Q.size());
    const std::vector<long double> Mean = SolveUnitMinus(Q, std::vector<long double>(N, 1.0L));
    std::vector<long double> Right(N, 1.0L);
    for (int I = 0; I < N; ++I)
        for (int J = 0; J < N; ++J)
            Right[I] += 2 * Q[I][J] * Mean[J];
    const std::vector<long double> Second = SolveUnitMinus(Q, Right);
    const std::size_t At = std::size_t(Entry);
    return {Mean[At], Second[At] - Mean[At] * Mean[At]};
}

inline TMoments Moments(TRefineMode Mode, int Start, int End) {
    return Moments(TRefinePlan::Uniform(Mode, Start, End));
}

// The expected attempts at each target S+1 .. E: the entry's row of the
// fundamental matrix, v = e_k (I - Q)^-1, solved as (I - Q)^T v = e_k.
inline std::vector<long double> Visits(const TRefinePlan& Plan, int Entry = 0) {
    const TMatrix Q = Transitions(Plan);
    const int N = int(Q.size());
    TMatrix Transposed(N, std::vector<long double>(N));
    for (int I = 0; I < N; ++I)
        for (int J = 0; J < N; ++J)
            Transposed[I][J] = Q[J][I];
    std::vector<long double> Start(N, 0.0L);
    Start[std::size_t(Entry)] = 1;
    return SolveUnitMinus(Transposed, Start);
}

inline double ExpectedAttempts(TRefineMode Mode, int Start, int End) {
    return double(Moments(Mode, Start, End).Mean);
}

// From each target on to the end, the expected attempts made in each mode
// (by TRefineMode): x_m = (I - Q)^-1 u_m, u_m marking the targets of mode m.
inline std::vector<std::array<long double, 4>> ModeAttemptsFrom(const TRefinePlan& Plan) {
    const TMatrix Q = Transitions(Plan);
    const int N = int(Q.size());
    std::vector<std::array<long double, 4>> FromEach(std::size_t(N) + 1);
    for (int Mode = 0; Mode < 4; ++Mode) {
        std::vector<long double> Marks(N, 0.0L);
        for (int I = 0; I < N; ++I)
            Marks[I] = Plan.ModeAt(Plan.StartLevel + 1 + I) == Mode;
        const std::vector<long double> X = SolveUnitMinus(Q, Marks);
        for (int I = 0; I < N; ++I)
            FromEach[std::size_t(I)][std::size_t(Mode)] = X[I];
    }
    return FromEach; // the last entry, the end itself, stays zero
}

inline std::array<long double, 4> ModeAttempts(const TRefinePlan& Plan) {
    return ModeAttemptsFrom(Plan).front();
}

// Every one of the 4^(E - S) plans of the climb S -> E.
inline std::vector<TRefinePlan> AllPlans(int Start, int End) {
    std::vector<TRefinePlan> Plans;
    const int N = End - Start;
    for (int Code = 0; Code < 1 << (2 * N); ++Code) {
        TRefinePlan Plan = TRefinePlan::Uniform(rmNoStones, Start, End);
        for (int I = 0; I < N; ++I)
            Plan.SetModeAt(Start + 1 + I, TRefineMode(Code >> (2 * I) & 3));
        Plans.push_back(Plan);
    }
    return Plans;
}

// Every plan of every climb of at most Targets levels.
inline std::vector<TRefinePlan> ShortClimbPlans(int Targets) {
    std::vector<TRefinePlan> Plans;
    for (int Start = 0; Start < 12; ++Start)
        for (int End = Start + 1; End <= std::min(12, Start + Targets); ++End)
            for (const TRefinePlan& Plan : AllPlans(Start, End))
                Plans.push_back(Plan);
    return Plans;
}

// Plays the distribution forward one attempt at a time from the entry state:
// OnAttempt(n, P(T <= n)) for n = 1, 2, ... while it returns true.
template <typename Visit>
void StepThroughFrom(const TRefinePlan& Plan, int Entry, Visit&& OnAttempt) {
    const TMatrix Q = Transitions(Plan);
    const int N = int(Q.size());
    struct TMove {
        int From, To;
        long double Chance;
    };
    std::vector<TMove> Moves;
    for (int I = 0; I < N; ++I)
        for (int J = 0; J < N; ++J)
            if (Q[I][J] != 0)
                Moves.push_back({I, J, Q[I][J]});
    std::vector<long double> Now(N, 0.0L), Next(N);
    Now[std::size_t(Entry)] = 1;
    const long double LastSuccess = SuccessChance(Plan.ModeAt(Plan.EndLevel), Plan.EndLevel);
    long double Done = 0;
    for (std::int64_t Attempt = 1;; ++Attempt) {
        std::fill(Next.begin(), Next.end(), 0.0L);
        for (const TMove& Move : Moves)
            Next[Move.To] += Now[Move.From] * Move.Chance;
        Done += Now[N - 1] * LastSuccess;
        std::swap(Now, Next);
        if (!OnAttempt(Attempt, Done))
            return;
    }
}

template <typename Visit>
void StepThrough(const TRefinePlan& Plan, Visit&& OnAttempt) {
    StepThroughFrom(Plan, 0, OnAttempt);
}

template <typename Visit>
void StepThrough(TRefineMode Mode, int Start, int End, Visit&& OnAttempt) {
    StepThrough(TRefinePlan::Uniform(Mode, Start, End), OnAttempt);
}

// The quantiles of the step-by-step distribution at Levels, deciding by a
// slack far above its own rounding; 0 where it gave up at Limit attempts.
inline std::vector<std::int64_t> SteppedQuantiles(const TRefinePlan& Plan,
                                                  const std::vector<TFraction>& Levels,
                                                  std::int64_t Limit, int Entry = 0) {
    std::vector<std::int64_t> Found(Levels.size(), 0);
    std::size_t Next = 0;
    StepThroughFrom(Plan, Entry, [&](std::int64_t Attempt, long double Done) {
        while (Next < Levels.size() && Done >= static_cast<long double>(Levels[Next].Numerator) /
                                                   Levels[Next].Denominator * (1 - 1e-12L))
            Found[Next++] = Attempt;
        return Next < Levels.size() && Attempt < Limit;
    });
    return Found;
}

} // namespace oracle
