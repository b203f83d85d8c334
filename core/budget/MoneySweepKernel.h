#pragma once

// The sweep's loop, for one vector width. Each build of the sweep includes
// this in a file of its own, compiled for its processors; everything here is
// internal to that file, and it calls nothing of the standard library's
// templates, so that the linker never lets code compiled for one processor
// serve another's.

#include "budget/MoneySweep.h"

#include <cstdint>
#include <cstring>

namespace money_sweep {
namespace {

template <int Width>
struct TVector;

template <>
struct TVector<2> {
    typedef double TReal __attribute__((vector_size(16)));
    typedef std::int64_t TBits __attribute__((vector_size(16)));
    // (a1, b0): each lane the one above it, over two vectors.
    static TReal Above(TReal A, TReal B) { return __builtin_shufflevector(A, B, 1, 2); }
    // (a1, b0) read as the lanes below those of B.
    static TReal Below(TReal A, TReal B) { return __builtin_shufflevector(A, B, 1, 2); }
    static TReal BelowFirst(TReal A) { return __builtin_shufflevector(A, A, 0, 0); }
    static bool Any(TBits Bits) { return (Bits[0] | Bits[1]) != 0; }
};

#ifdef __AVX2__
template <>
struct TVector<4> {
    typedef double TReal __attribute__((vector_size(32)));
    typedef std::int64_t TBits __attribute__((vector_size(32)));
    static TReal Above(TReal A, TReal B) { return __builtin_shufflevector(A, B, 1, 2, 3, 4); }
    static TReal Below(TReal A, TReal B) { return __builtin_shufflevector(A, B, 3, 4, 5, 6); }
    static TReal BelowFirst(TReal A) { return __builtin_shufflevector(A, A, 0, 0, 1, 2); }
    static bool Any(TBits Bits) { return (Bits[0] | Bits[1] | Bits[2] | Bits[3]) != 0; }
};
#endif

template <int Width>
class TKernel {
    using V = TVector<Width>;
    using TReal = typename V::TReal;
    using TBits = typename V::TBits;
    static constexpr int Count = Lanes / Width;

    // F at one b in the three arrangements the modes read it in, each written
    // whole and read whole, so that a row written at b and read at b + 1
    // comes straight from the store: Same[i] is state i, Up[i] state i + 1
    // (the end, 0, after the last), Back[i] state i - 1 (state 0 for i = 0:
    // a step back from the first target stays there).
    struct TRow {
        TReal Same[Count];
        TReal Up[Count];
        TReal Back[Count];
    };
    static_assert(sizeof(TRow) == RowDoubles * sizeof(double));

    struct TMode {
        TReal Success[Count];
        TReal Failure[Count];
        TBits Used[Count];
        std::int64_t Units;
        TFailRule Fail;
    };

public:
    TKernel(const TSweepInput& Input, TSweepHost& Host)
        : Input(Input), Host(Host), Ring(reinterpret_cast<TRow*>(Input.Ring)) {
        for (int M = 0; M < Input.ModeCount; ++M) {
            const TSweptMode& From = Input.Modes[M];
            std::memcpy(Modes[M].Success, From.Success, sizeof From.Success);
            std::memcpy(Modes[M].Failure, From.Failure, sizeof From.Failure);
            std::memcpy(Modes[M].Used, From.Used, sizeof From.Used);
            Modes[M].Units = From.Units;
            Modes[M].Fail = From.Fail;
        }
        for (int Lane = 0; Lane < Lanes; ++Lane) {
            Live[Lane / Width][Lane % Width] = Lane < Input.States ? -1 : 0;
            Current[Lane / Width][Lane % Width] = NoChoice;
            First[Lane] = 0;
        }
    }

    bool Run(TSweepEnd& End) {
        const TReal Short = TReal{} + 1;
        std::int64_t Read[RefineModeCount] = {};
        std::int64_t WriteAt = 0;
        int Affordable = 0;
        TReal Best[Count];
        TReal Value[Count];
        TReal Choice[Count];
        const bool Stops = Input.StopAtFalls >= 0;
        std::int64_t Dearest = 0;
        for (int M = 0; M < Input.ModeCount; ++M)
            Dearest = Modes[M].Units > Dearest ? Modes[M].Units : Dearest;
        // Rows in a row whose every level is sure to reach the end (F = 0,
        // which is where F passes below the least double: far beyond the
        // money the climb needs). Once they span the dearest attempt, every
        // row after them is 0 too, each mode's as much as the others', and
        // the cheapest is taken: the rest of the sweep is known without
        // making it.
        std::int64_t SureRows = 0;
        std::int64_t NextSample = 0;
        std::int64_t B = 0;
        for (; B <= Input.Steps; ++B) {
            while (Affordable < Input.ModeCount && Modes[Affordable].Units <= B) {
                Read[Affordable] =
                    (WriteAt - Modes[Affordable].Units + Input.RingRows) % Input.RingRows;
                ++Affordable;
            }
            // With no attempt paid for, the climb falls short.
            for (int I = 0; I < Count; ++I)
                Best[I] = Short;
            if (Input.Fixed) {
                for (int M = 0; M < Affordable; ++M) {
                    Evaluate(Modes[M], Ring[Read[M]], Value);
                    for (int I = 0; I < Count; ++I)
                        Best[I] = Select(Modes[M].Used[I], Value[I], Best[I]);
                }
            } else if (Affordable > 0) {
                Evaluate(Modes[0], Ring[Read[0]], Best);
                for (int I = 0; I < Count; ++I)
                    Choice[I] = TReal{};
                for (int M = 1; M < Affordable; ++M) {
                    Evaluate(Modes[M], Ring[Read[M]], Value);
                    KeepBetter(Value, TReal{} + M, Best, Choice);
                }
                if (Input.RecordsRanges)
                    Record(B, Choice);
            }
            if (Input.FreeCount > 0)
                SetFreeLevels(Best);
            TRow& Row = Ring[WriteAt];
            WriteRow(Best, Row);
            if (Input.Kept && B >= Input.KeepFrom)
                std::memcpy(Input.Kept + (B - Input.KeepFrom) * Input.States, &Row.Same[0],
                            std::size_t(Input.States) * sizeof(double));
            for (; NextSample < Input.SampleCount && Input.SampleSteps[NextSample] == B;
                 ++NextSample)
                std::memcpy(Input.Samples + NextSample * Input.States, &Row.Same[0],
                            std::size_t(Input.States) * sizeof(double));
            const bool Reached = Stops && FallsAt(Row) <= Input.StopAtFalls;
            SureRows = AnyShort(Row) ? 0 : SureRows + 1;

            if (++WriteAt == Input.RingRows)
                WriteAt = 0;
            for (int M = 0; M < Affordable; ++M)
                if (++Read[M] == Input.RingRows)
                    Read[M] = 0;
            if ((B + 1) % TSweepControl::StepsPerLook == 0 &&
                !Host.Report(TSweepControl::StepsPerLook))
                return false;
            if (Reached)
                break;
            if (SureRows > Dearest && Affordable == Input.ModeCount && B < Input.Steps) {
                if (!SkipToEnd(B, WriteAt))
                    return false;
                B = Input.Steps;
                break;
            }
        }
        const std::int64_t LastStep = B > Input.Steps ? Input.Steps : B;
        if (!Host.Report((LastStep + 1) % TSweepControl::StepsPerLook))
            return false;
        if (Input.RecordsRanges)
            for (int Lane = 0; Lane < Input.States; ++Lane)
                Close(Lane, Current[Lane / Width][Lane % Width], LastStep);
        const std::int64_t Last = WriteAt == 0 ? Input.RingRows - 1 : WriteAt - 1;
        End.Falls = FallsAt(Ring[Last]);
        End.LastStep = LastStep;
        return true;
    }

private:
    static constexpr double NoChoice = -1;

    bool AnyShort(const TRow& Row) const {
        TBits Short{};
        for (int I = 0; I < Count; ++I)
            Short |= Row.Same[I] != TReal{};
        return V::Any(Short);
    }

    // Every row from After + 1 to the last is 0 and takes the cheapest mode
    // (position 0), as the rows of After already did, having read only rows
    // of 0: the ranges open go on to the end. The ring's next row (read for
    // the result) is 0 as well, and the steps are counted as the loop counts
    // them.
    bool SkipToEnd(std::int64_t After, std::int64_t& WriteAt) {
        const TReal Sure[Count] = {};
        WriteRow(Sure, Ring[WriteAt]);
        if (++WriteAt == Input.RingRows)
            WriteAt = 0;
        constexpr std::int64_t Look = TSweepControl::StepsPerLook;
        const std::int64_t Looks = (Input.Steps + 1) / Look - (After + 1) / Look;
        return Looks == 0 || Host.Report(Looks * Look);
    }

    double FallsAt(const TRow& Row) const {
        return Row.Same[Input.ReadState / Width][Input.ReadState % Width];
    }

    static TReal Select(TBits Mask, TReal IfSet, TReal Otherwise) {
        return TReal((TBits(IfSet) & Mask) | (TBits(Otherwise) & ~Mask));
    }

    // The F of Mode in every lane, from the row of b - its price.
    template <TFailRule Rule>
    static void Evaluate(const TMode& Mode, const TRow& Row, TReal* Out) {
        const TReal Restart = TReal{} + Row.Same[0][0];
        for (int I = 0; I < Count; ++I) {
            const TReal Down = Rule == frRestart    ? Restart
                               : Rule == frStepBack ? Row.Back[I]
                                                    : Row.Same[I];
            Out[I] = Mode.Success[I] * Row.Up[I] + Mode.Failure[I] * Down;
        }
    }

    static void Evaluate(const TMode& Mode, const TRow& Row, TReal* Out) {
        switch (Mode.Fail) {
        case frRestart:
            Evaluate<frRestart>(Mode, Row, Out);
            return;
        case frStepBack:
            Evaluate<frStepBack>(Mode, Row, Out);
            return;
        case frStay:
            break;
        }
        Evaluate<frStay>(Mode, Row, Out);
    }

    // Where a mode falls short less often than the best so far, by more than
    // the tolerance, it takes its place, and in Choice its position. The
    // modes come in order of position, so the last that was better is also
    // the highest position that was: Choice keeps the maximum.
    static void KeepBetter(const TReal* Value, TReal Position, TReal* Best, TReal* Choice) {
        for (int I = 0; I < Count; ++I) {
            const TBits Better = Value[I] < Best[I] * (1 - TieTolerance);
            Best[I] = Select(Better, Value[I], Best[I]);
            const TReal Candidate = TReal(TBits(Position) & Better);
            Choice[I] = Candidate > Choice[I] ? Candidate : Choice[I];
        }
    }

    // The row of b; the lanes past the climb are the end, reached: 0.
    void WriteRow(const TReal* Best, TRow& Row) const {
        TReal Same[Count];
        for (int I = 0; I < Count; ++I)
            Same[I] = TReal(TBits(Best[I]) & Live[I]);
        const TReal Reached{};
        for (int I = 0; I < Count; ++I) {
            Row.Same[I] = Same[I];
            Row.Up[I] = V::Above(Same[I], I + 1 < Count ? Same[I + 1] : Reached);
            Row.Back[I] = I == 0 ? V::BelowFirst(Same[0]) : V::Below(Same[I - 1], Same[I]);
        }
    }

    // Free levels' F from the paid ones of the same row.
    void SetFreeLevels(TReal* Best) const {
        double Lane[Lanes];
        std::memcpy(Lane, Best, sizeof Lane);
        for (int K = 0; K < Input.FreeCount; ++K) {
            const double* Weights = Input.FreeWeights + K * Lanes;
            double Sum = 0;
            for (int J = 0; J < Lanes; ++J)
                Sum += Weights[J] * Lane[J];
            const int State = Input.FreeStates[K];
            Best[State / Width][State % Width] = Sum;
        }
    }

    // The stretches of money of each choice, per level, closed as it changes.
    void Record(std::int64_t B, const TReal* Choice) {
        TBits Differ{};
        for (int I = 0; I < Count; ++I)
            Differ |= Choice[I] != Current[I];
        if (!V::Any(Differ))
            return;
        for (int Lane = 0; Lane < Lanes; ++Lane) {
            const double Now = Choice[Lane / Width][Lane % Width];
            const double Was = Current[Lane / Width][Lane % Width];
            if (Now == Was)
                continue;
            if (Lane < Input.States)
                Close(Lane, Was, B - 1);
            Current[Lane / Width][Lane % Width] = Now;
            First[Lane] = B;
        }
    }

    void Close(int Lane, double Choice, std::int64_t Last) {
        if (Choice != NoChoice)
            Host.Close(Lane, First[Lane], Last, int(Choice));
    }

    const TSweepInput& Input;
    TSweepHost& Host;
    TRow* const Ring;
    TMode Modes[RefineModeCount];
    TBits Live[Count];
    TReal Current[Count];
    std::int64_t First[Lanes];
};

} // namespace
} // namespace money_sweep
