#include "budget/MoneySweep.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <new>

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace money_sweep {
namespace {

constexpr std::align_val_t RingAlignment{64};

struct TRingDeleter {
    void operator()(double* Memory) const { ::operator delete[](Memory, RingAlignment); }
};

// The ring's rows, aligned for the widest vectors a build uses.
std::unique_ptr<double[], TRingDeleter> NewRing(std::int64_t Rows) {
    const std::size_t Doubles = std::size_t(Rows) * RowDoubles;
    double* Memory =
        static_cast<double*>(::operator new[](Doubles * sizeof(double), RingAlignment));
    std::fill(Memory, Memory + Doubles, 0.0);
    return std::unique_ptr<double[], TRingDeleter>(Memory);
}

// The caller's side of a sweep: its ranges and its control.
class THost final : public TSweepHost {
public:
    THost(const TSweepSetup& Setup, TSweepControl* Control, TRangesByLevel* Ranges, int StartLevel)
        : Setup(Setup), Control(Control), Ranges(Ranges), StartLevel(StartLevel) {}

    void Close(int State, std::int64_t First, std::int64_t Last, int Position) override {
        (*Ranges)[std::size_t(StartLevel + State)].push_back(
            {First, Last, Setup.Modes[std::size_t(Position)].Mode});
    }

    bool Report(std::int64_t Steps) override { return !Control || Control->Report(Steps); }

private:
    const TSweepSetup& Setup;
    TSweepControl* const Control;
    TRangesByLevel* const Ranges;
    const int StartLevel;
};

// Far beyond the money a climb needs, its chances of falling short shrink
// past the least normal double, and every multiplication with such a number
// takes the processor a hundred times as long: at a budget of 10^13 the
// sweep spent half its time there. Those chances are flushed to 0 for the
// sweep's length (they tie then, and the cheaper mode is taken), and the
// thread's own setting is put back after it.
class TSubnormalsFlushed {
public:
#if defined(__SSE__) || defined(_M_X64)
    static constexpr unsigned FlushBits = 0x8040; // flush to zero, denormals are zero
    TSubnormalsFlushed() : Saved(_mm_getcsr()) {
        _mm_setcsr(Saved | FlushBits);
    }
    ~TSubnormalsFlushed() {
        _mm_setcsr(Saved);
    }

private:
    unsigned Saved;
#endif
};

bool CanRun(TSweepBuild Build) {
    if (Build == sbBaseline)
        return true;
#if ORVANE_SWEEP_AVX2
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

} // namespace

TSweepBuild FastestSweepBuild() {
    return CanRun(sbAvx2) ? sbAvx2 : sbBaseline;
}

std::optional<double> Sweep(const TSweepSetup& Setup, TSweepControl* Control,
                            TRangesByLevel* Ranges, int StartLevel) {
    return SweepIn(FastestSweepBuild(), Setup, Control, Ranges, StartLevel);
}

std::optional<double> SweepIn(TSweepBuild Build, const TSweepSetup& Setup, TSweepControl* Control,
                              TRangesByLevel* Ranges, int StartLevel) {
    const std::optional<TSweepEnd> End = SweepToEnd(Build, Setup, Control, Ranges, StartLevel);
    if (!End)
        return std::nullopt;
    return 1 - End->Falls;
}

std::optional<TSweepEnd> SweepToEnd(TSweepBuild Build, const TSweepSetup& Setup,
                                    TSweepControl* Control, TRangesByLevel* Ranges, int StartLevel,
                                    TKeptRows* Kept, TSampledRows* Sampled) {
    if (!CanRun(Build))
        return std::nullopt;
    // The ring reaches back over the dearest price, or the whole budget
    // where that is shorter.
    std::int64_t Span = 0;
    for (int M = 0; M < Setup.ModeCount; ++M)
        Span = std::max(Span, Setup.Modes[std::size_t(M)].Units);
    TSweepInput Input;
    Input.RingRows = std::min(Span, Setup.Steps) + 1;
    const auto Ring = NewRing(Input.RingRows);
    Input.Ring = Ring.get();
    Input.States = Setup.States;
    Input.Steps = Setup.Steps;
    Input.Modes = Setup.Modes.data();
    Input.ModeCount = Setup.ModeCount;
    Input.Fixed = Setup.Fixed;
    std::vector<double> FreeWeights;
    for (const auto& Weights : Setup.Free.Weights)
        FreeWeights.insert(FreeWeights.end(), Weights.begin(), Weights.end());
    Input.FreeStates = Setup.Free.States.data();
    Input.FreeWeights = FreeWeights.data();
    Input.FreeCount = int(Setup.Free.States.size());
    Input.RecordsRanges = Ranges && !Setup.Fixed;
    Input.ReadState = Setup.ReadState;
    Input.StopAtFalls = Setup.StopAtFalls;
    if (Kept) {
        Kept->From = std::clamp<std::int64_t>(Kept->From, 0, Setup.Steps);
        Kept->States = Setup.States;
        Kept->Falls.assign(std::size_t(Setup.Steps - Kept->From + 1) * std::size_t(Setup.States),
                           0.0);
        Input.Kept = Kept->Falls.data();
        Input.KeepFrom = Kept->From;
    }
    if (Sampled) {
        assert(std::is_sorted(Sampled->Steps.begin(), Sampled->Steps.end()));
        Sampled->States = Setup.States;
        Sampled->Falls.assign(Sampled->Steps.size() * std::size_t(Setup.States), 0.0);
        Input.SampleSteps = Sampled->Steps.data();
        Input.SampleCount = std::int64_t(Sampled->Steps.size());
        Input.Samples = Sampled->Falls.data();
    }

    THost Host(Setup, Control, Ranges, StartLevel);
    TSweepEnd End;
    const TSubnormalsFlushed Flushed;
#if ORVANE_SWEEP_AVX2
    const bool Done =
        Build == sbAvx2 ? SweepAvx2(Input, Host, End) : SweepBaseline(Input, Host, End);
#else
    const bool Done = SweepBaseline(Input, Host, End);
#endif
    if (!Done)
        return std::nullopt;
    if (Kept)
        Kept->Falls.resize(std::size_t(std::max<std::int64_t>(End.LastStep - Kept->From + 1, 0)) *
                           std::size_t(Setup.States));
    return End;
}

} // namespace money_sweep
