#pragma once

// Plain, slow ways to the figures of a climb, for checking the solver by:
// the chain's matrix taken from the run's own draw predicate, a dense linear
// solve, and the distribution stepped one attempt at a time.

#include "RefineRules.h"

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
inline TMatrix Transitions(TRefineMode Mode, int Start, int End) {
    const int N = End - Start;
    TMatrix Q(N, std::vector<long double>(N, 0.0L));
    for (int I = 0; I < N; ++I) {
        const int Target = Start + 1 + I;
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
// s = (I - Q)^-1 (1 + 2 Q m).
inline TMoments Moments(TRefineMode Mode, int Start, int End) {
    const TMatrix Q = Transitions(Mode, Start, End);
    const int N = int(Q.size());
    const std::vector<long double> Mean = SolveUnitMinus(Q, std::vector<long double>(N, 1.0L));
    std::vector<long double> Right(N, 1.0L);
    for (int I = 0; I < N; ++I)
        for (int J = 0; J < N; ++J)
            Right[I] += 2 * Q[I][J] * Mean[J];
    const std::vector<long double> Second = SolveUnitMinus(Q, Right);
    return {Mean[0], Second[0] - Mean[0] * Mean[0]};
}

inline double ExpectedAttempts(TRefineMode Mode, int Start, int End) {
    return double(Moments(Mode, Start, End).Mean);
}

// Plays the distribution forward one attempt at a time: OnAttempt(n, P(T <= n))
// for n = 1, 2, ... while it returns true.
template <typename Visit>
void StepThrough(TRefineMode Mode, int Start, int End, Visit&& OnAttempt) {
    const TMatrix Q = Transitions(Mode, Start, End);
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
    Now[0] = 1;
    const long double LastSuccess = SuccessChance(Mode, End);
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

} // namespace oracle
