#pragma once

#include "budget/BudgetPlan.h"
#include "budget/SweepControl.h"
#include "rules/RefineRules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The sweep over the money left that the budget solvers share, for b = 0,
// 1, ... Steps units, every row from the rows b - price of the modes, kept in
// a ring. It works on F(t, b) = 1 - P(t, b), the chance of falling short of
// the end from target t with b: where reaching is nearly sure, P has no
// digits left for the differences between the modes, while a small F keeps
// them all; and where P is so small that 1 - P rounds to 1, no mode makes a
// difference worth telling and all tie.
//
// All targets of one b are worked on together in vector registers: lane i is
// state i (target S + 1 + i). The twelve lanes are always all worked, so
// that the loops have a fixed length; those past the climb stay 0 (the end,
// reached).
namespace money_sweep {

inline constexpr int Lanes = MaxLevel;

// A mode as the sweep applies it: per lane its chances of success and
// failure (0 past the climb), and for a fixed plan the lanes whose level
// uses it (all bits set).
struct alignas(64) TSweptMode {
    double Success[Lanes]{};
    double Failure[Lanes]{};
    std::int64_t Used[Lanes]{};
    std::int64_t Units = 0; // its price on the grid, at least 1
    TRefineMode Mode = rmNoStones;
    TFailRule Fail = frRestart;
};

// A fixed plan's free levels take no money, so their F at b follows from
// the paid levels' at the same b: x = W (paid F).
struct TFreeLevels {
    std::vector<int> States;
    std::vector<std::array<double, Lanes>> Weights; // per free state
};

struct TSweepSetup {
    int States = 0;
    std::int64_t Steps = 0;
    // By price, then in the modes' order: a tie keeps the earlier.
    std::array<TSweptMode, RefineModeCount> Modes;
    int ModeCount = 0;
    // Each lane follows the mode of its level (a fixed plan), not the best.
    bool Fixed = false;
    TFreeLevels Free;
    // The state whose F the sweep gives: where the item stands, which inside
    // a climb from 0 may be above its start.
    int ReadState = 0;
    // Where not below 0, the sweep stops at the first b at which
    // F(ReadState, b) is at most this, so that it finds the least money for
    // a chance without knowing it in advance; Steps is then the most it makes.
    double StopAtFalls = -1;
};

// Where a sweep ended: F(ReadState) at the last b it made.
struct TSweepEnd {
    double Falls = 1;
    std::int64_t LastStep = 0;
};

// Every state's F at each b from From on, as a table of chances keeps it.
struct TKeptRows {
    std::int64_t From = 0;
    int States = 0;
    std::vector<double> Falls; // at (b - From) * States + state

    double At(int State, std::int64_t B) const {
        return Falls[std::size_t((B - From) * States + State)];
    }
};

// Every state's F at a few chosen steps, so that what the modes give there
// can be read without keeping every row: Steps ascending (repeats allowed),
// Falls at index * States + state. Rows past the last step a sweep made
// (one stopped at a chance) are 0.
struct TSampledRows {
    std::vector<std::int64_t> Steps;
    int States = 0;
    std::vector<double> Falls;

    double At(std::size_t Index, int State) const {
        return Falls[Index * std::size_t(States) + std::size_t(State)];
    }
};

// A later mode of Setup.Modes takes the place of an earlier (cheaper, or
// first in the modes' order) only where its chance of falling short is lower
// by more than this share: closer ones are the same within the sweep's
// rounding.
inline constexpr double TieTolerance = 1e-12;

// Per target level (index t - 1), the stretches of money of each mode chosen.
using TRangesByLevel = std::array<std::vector<TMoneyRange>, MaxLevel>;

// Sweeps b = 0 .. Steps and gives P(ReadState, Steps), or none when
// cancelled. Unless Fixed, with Ranges (for a climb from StartLevel) it keeps
// the mode chosen at every (t, b) at which some mode is paid for: the lowest
// chance of falling short, ties going to the earlier mode of Setup.Modes.
std::optional<double> Sweep(const TSweepSetup& Setup, TSweepControl* Control,
                            TRangesByLevel* Ranges = nullptr, int StartLevel = 0);

// Which of the sweep's builds runs it: the one for the processors with AVX2
// where this build has it and the processor can run it, else the one for
// every x86-64 (or whatever the system is).
enum TSweepBuild { sbBaseline, sbAvx2 };
TSweepBuild FastestSweepBuild();
// The same sweep in a build of the caller's choice, for comparing them: one
// the processor cannot run is not run (none).
std::optional<double> SweepIn(TSweepBuild Build, const TSweepSetup& Setup, TSweepControl* Control,
                              TRangesByLevel* Ranges = nullptr, int StartLevel = 0);
// The sweep with where it ended, for one that may stop early; with Kept, it
// keeps every row from Kept->From on (0 .. Steps; Kept->States and Falls are
// set here); with Sampled, the rows of its Steps (States and Falls set here).
std::optional<TSweepEnd> SweepToEnd(TSweepBuild Build, const TSweepSetup& Setup,
                                    TSweepControl* Control, TRangesByLevel* Ranges = nullptr,
                                    int StartLevel = 0, TKeptRows* Kept = nullptr,
                                    TSampledRows* Sampled = nullptr);

// What the builds of the sweep see of its setup and of the caller: plain
// data and calls back, nothing of the standard library's templates, so that
// no code compiled for one processor can stand in for another's.
struct TSweepInput {
    int States = 0;
    std::int64_t Steps = 0;
    const TSweptMode* Modes = nullptr;
    int ModeCount = 0;
    bool Fixed = false;
    const int* FreeStates = nullptr;
    const double* FreeWeights = nullptr; // FreeCount rows of Lanes
    int FreeCount = 0;
    bool RecordsRanges = false;
    double* Ring = nullptr; // RingRows rows of RowDoubles, 64-byte aligned
    std::int64_t RingRows = 0;
    int ReadState = 0;
    double StopAtFalls = -1;
    // Where not null, States doubles a row for every b from KeepFrom on.
    double* Kept = nullptr;
    std::int64_t KeepFrom = 0;
    // Where not null, States doubles a row for each of SampleCount steps,
    // ascending.
    const std::int64_t* SampleSteps = nullptr;
    std::int64_t SampleCount = 0;
    double* Samples = nullptr;
};

inline constexpr int RowDoubles = 3 * Lanes;

class TSweepHost {
public:
    // State's choice was the mode at Position of the setup from money First
    // to Last.
    virtual void Close(int State, std::int64_t First, std::int64_t Last, int Position) = 0;
    // Steps more made; whether to go on.
    virtual bool Report(std::int64_t Steps) = 0;

protected:
    ~TSweepHost() = default;
};

// Where the sweep ended, or false when cancelled.
bool SweepBaseline(const TSweepInput& Input, TSweepHost& Host, TSweepEnd& End);
bool SweepAvx2(const TSweepInput& Input, TSweepHost& Host, TSweepEnd& End);

} // namespace money_sweep
