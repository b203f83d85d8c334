#include "series/ClimbSeries.h"

#include "odds/ClimbMoments.h"
#include "series/ClimbSampler.h"

#include <pcg_random.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <stdexcept>
#include <string>

namespace {

__extension__ typedef unsigned __int128 TUint128;

// A worker takes about this many attempts' worth of runs at a time, so that
// short climbs do not crowd the shared counter.
constexpr std::int64_t AttemptsPerChunk = 1 << 16;
constexpr std::int64_t MaxChunk = 1 << 14;

// A climb's rules laid out for the hot loop: per target, the draw below which
// it succeeds and the target a failure leads to.
struct TClimbPlan {
    int Start = 0;
    int End = 1;
    std::array<std::uint64_t, MaxLevel + 1> Cut{}; // index: target level
    std::array<int, MaxLevel + 1> AfterFailure{};

    explicit TClimbPlan(const TClimbChain& Climb) : Start(Climb.StartLevel), End(Climb.EndLevel) {
        for (int Target = Start + 1; Target <= End; ++Target) {
            const TModeRule& Rule = ModeRule(Climb.ModeAt(Target));
            Cut[Target] = SuccessCut(Rule, Target);
            AfterFailure[Target] = TargetAfterFailure(Rule.Fail, Target, Start);
        }
    }
};

// Where a climb stands: the next target and the attempts made.
struct TClimbState {
    int Target = 0;
    std::int64_t Attempts = 0;
};

// Attempts by target level, when a series counts them.
using TLevelTally = std::array<std::int64_t, MaxLevel + 1>; // index: target level

// At most Budget more attempts of the climb, fewer when it reaches its end.
// The generator and the climb are worked on in locals, so that they stay in
// registers.
template <bool CountByLevel, typename Generator>
inline void Advance(const TClimbPlan& Plan, Generator& Draws, TClimbState& State,
                    std::int64_t Budget, TLevelTally& Tally) {
    Generator Local = Draws;
    int Target = State.Target;
    std::int64_t Attempts = State.Attempts;
    const std::int64_t Limit = Attempts + Budget;
    while (Target <= Plan.End && Attempts < Limit) {
        const std::uint64_t Draw = Local();
        if constexpr (CountByLevel)
            ++Tally[std::size_t(Target)];
        // Both ways on are known before the draw is, and one of them is taken
        // by a mask: a branch would be guessed wrong on a good share of them.
        const int Failed = Plan.AfterFailure[std::size_t(Target)];
        const int Mask = -int(Draw < Plan.Cut[std::size_t(Target)]);
        Target = Failed ^ ((Failed ^ (Target + 1)) & Mask);
        ++Attempts;
    }
    Draws = Local;
    State = {Target, Attempts};
}

// The ceil(Level x N)-th smallest of Values (1-based): the fewest attempts
// that at least that share of the runs needed no more than.
std::int64_t SampleQuantile(std::vector<std::int64_t>& Values, TFraction Level) {
    const TUint128 N = Values.size();
    const std::size_t Rank =
        std::size_t((N * TUint128(Level.Numerator) + TUint128(Level.Denominator) - 1) /
                    TUint128(Level.Denominator));
    const auto Nth = Values.begin() + std::ptrdiff_t(std::max<std::size_t>(Rank, 1) - 1);
    std::nth_element(Values.begin(), Nth, Values.end());
    return *Nth;
}

// A climb refused before anything is worked out from it: the solver and the
// plans index their tables by level.
void CheckClimb(const TClimbChain& Climb) {
    if (!IsClimb(Climb.StartLevel, Climb.EndLevel))
        throw std::invalid_argument("a series climbs from a level " + std::to_string(MinLevel) +
                                    " .. " + std::to_string(MaxStartLevel) +
                                    " to a higher one up to " + std::to_string(MaxLevel) +
                                    ", not from " + std::to_string(Climb.StartLevel) + " to " +
                                    std::to_string(Climb.EndLevel));
}

// Settings refused before anything is worked out from them: the solver that
// sizes the chunks and the plan index their tables by level.
TSeriesSettings Checked(TSeriesSettings Settings) {
    CheckClimb(Settings.Climb);
    const TClimbChain& Climb = Settings.Climb;
    if (const std::optional<int> Item = Settings.ItemLevel;
        Item && (*Item < Climb.StartLevel || *Item >= Climb.EndLevel))
        throw std::invalid_argument(
            "an item climbing from " + std::to_string(Climb.StartLevel) + " to " +
            std::to_string(Climb.EndLevel) + " stands at " + std::to_string(Climb.StartLevel) +
            " .. " + std::to_string(Climb.EndLevel - 1) + ", not at " + std::to_string(*Item));
    if (Settings.Runs < 1 || Settings.Runs > TClimbSeries::MaxRuns)
        throw std::invalid_argument("a series plays 1 .. " + std::to_string(TClimbSeries::MaxRuns) +
                                    " runs, not " + std::to_string(Settings.Runs));
    if (Settings.Threads < 1)
        throw std::invalid_argument("a series needs at least one thread, not " +
                                    std::to_string(Settings.Threads));
    return Settings;
}

int ItemOf(const TSeriesSettings& Settings) {
    return Settings.ItemLevel.value_or(Settings.Climb.StartLevel);
}

TSeriesEngine FastestFor(const TClimbChain& Climb, long double MeanAttempts) {
    const TClimbSampler Sampler(Climb);
    const int Repeated = Sampler.RepeatedStates();
    const long double SampledCost =
        Repeated * TClimbSeries::AttemptsPerNegativeBinomialDraw +
        (Climb.States() - Repeated) * TClimbSeries::AttemptsPerGeometricDraw;
    return MeanAttempts >= SampledCost ? TSeriesEngine::Sampled : TSeriesEngine::PerAttempt;
}

} // namespace

std::uint64_t SuccessCut(const TModeRule& Rule, int TargetLevel) {
    const std::uint32_t Range = DrawRange(Rule, TargetLevel);
    std::uint32_t Successes = 0;
    while (Successes < Range && DrawSucceeds(Rule, TargetLevel, Successes))
        ++Successes;
    // floor(X x Range / 2^64) < Successes  <=>  X < ceil(Successes x 2^64 / Range).
    // No rule succeeds on every draw, so the cut stays below 2^64.
    assert(Successes < Range);
    return std::uint64_t(((TUint128(Successes) << 64) + Range - 1) / Range);
}

int TClimbSeries::DefaultThreads() {
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

std::uint64_t TClimbSeries::SeedFromClock() {
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

TSeriesEngine TClimbSeries::FastestEngine(const TClimbChain& Climb) {
    CheckClimb(Climb);
    return FastestFor(Climb, TClimbMoments(Climb).Mean());
}

TClimbSeries::TClimbSeries(TSeriesSettings Settings)
    : Given(Checked(std::move(Settings))),
      MeanAttempts(TClimbMoments(Given.Climb).MeanFrom(ItemOf(Given))),
      InUse(Given.Engine == TSeriesEngine::Fastest ? FastestFor(Given.Climb, MeanAttempts)
                                                   : Given.Engine),
      // A drawn climb costs about the same whatever its length; a played one
      // its attempts.
      Chunk(InUse == TSeriesEngine::Sampled
                ? SampledRunsPerLook
                : std::clamp<std::int64_t>(std::int64_t(AttemptsPerChunk / MeanAttempts), 1,
                                           MaxChunk)),
      Begin(std::chrono::steady_clock::now()), Workers(Given.Runs, Chunk) {
    Result.RunAttempts.assign(std::size_t(Given.Runs), 0);
    Workers.Start(
        Given.Threads, [this] { Work(); }, [this] { Summarise(); });
}

TClimbSeries::~TClimbSeries() = default;

TSeriesProgress TClimbSeries::Progress() const {
    const std::chrono::duration<double> Elapsed = std::chrono::steady_clock::now() - Begin;
    const std::int64_t Runs = RunsFinished.load(std::memory_order_relaxed);
    const std::int64_t Attempts = AttemptsMade.load(std::memory_order_relaxed);
    const double Share = InUse == TSeriesEngine::Sampled
                             ? double(Runs) / double(Given.Runs)
                             : double(static_cast<long double>(Attempts) /
                                      (MeanAttempts * static_cast<long double>(Given.Runs)));
    return {Runs, Attempts, Elapsed.count(), std::min(Share, 1.0)};
}

const TSeriesResult& TClimbSeries::Wait() {
    Workers.Wait();
    return Result;
}

void TClimbSeries::Work() {
    const bool Counting = Given.CountAttemptsByLevel;
    if (InUse == TSeriesEngine::Sampled)
        Counting ? DrawClimbs<true>() : DrawClimbs<false>();
    else
        Counting ? PlayAttempts<true>() : PlayAttempts<false>();
}

void TClimbSeries::AddLevelAttempts(const TLevelTally& Tally) {
    for (int Target = MinEndLevel; Target <= MaxLevel; ++Target)
        LevelAttemptsMade[std::size_t(Target - 1)].fetch_add(Tally[std::size_t(Target)],
                                                             std::memory_order_relaxed);
}

template <bool CountByLevel>
void TClimbSeries::DrawClimbs() {
    const TClimbSampler Sampler(Given.Climb, ItemOf(Given) - Given.Climb.StartLevel);
    std::array<std::int64_t, MaxLevel> ByState{};
    for (auto Runs = Workers.NextChunk(); !Runs.Empty(); Runs = Workers.NextChunk()) {
        std::int64_t Attempts = 0;
        for (std::int64_t Run = Runs.First; Run < Runs.Last; ++Run) {
            pcg64 Draws(Given.Seed, pcg64::state_type(Run));
            const std::int64_t RunAttempts =
                Sampler.Attempts(Draws, CountByLevel ? &ByState : nullptr);
            Result.RunAttempts[std::size_t(Run)] = RunAttempts;
            Attempts += RunAttempts;
        }
        AttemptsMade.fetch_add(Attempts, std::memory_order_relaxed);
        RunsFinished.fetch_add(Runs.Last - Runs.First, std::memory_order_relaxed);
    }
    if constexpr (CountByLevel) {
        TLevelTally Tally{};
        for (int State = 0; State < Given.Climb.States(); ++State)
            Tally[std::size_t(Given.Climb.TargetOf(State))] = ByState[std::size_t(State)];
        AddLevelAttempts(Tally);
    }
}

template <bool CountByLevel>
void TClimbSeries::PlayAttempts() {
    const TClimbPlan Plan(Given.Climb);
    TLevelTally Tally{};
    // Counted here and handed on every AttemptsPerLook attempts.
    std::int64_t Attempts = 0;
    std::int64_t Finished = 0;
    auto Report = [&] {
        AttemptsMade.fetch_add(Attempts, std::memory_order_relaxed);
        RunsFinished.fetch_add(Finished, std::memory_order_relaxed);
        Attempts = 0;
        Finished = 0;
        return !Workers.CancelRequested();
    };

    bool Going = true;
    for (auto Runs = Workers.NextChunk(); Going && !Runs.Empty(); Runs = Workers.NextChunk()) {
        for (std::int64_t Run = Runs.First; Going && Run < Runs.Last; ++Run) {
            pcg64 Draws(Given.Seed, pcg64::state_type(Run));
            TClimbState State{ItemOf(Given) + 1, 0};
            while (Going) {
                const std::int64_t Before = State.Attempts;
                Advance<CountByLevel>(Plan, Draws, State, AttemptsPerLook - Attempts, Tally);
                Attempts += State.Attempts - Before;
                const bool Ended = State.Target > Plan.End;
                if (Ended) {
                    Result.RunAttempts[std::size_t(Run)] = State.Attempts;
                    ++Finished;
                }
                if (Attempts >= AttemptsPerLook)
                    Going = Report();
                if (Ended)
                    break;
            }
        }
    }
    Report();
    if constexpr (CountByLevel)
        AddLevelAttempts(Tally);
}

void TClimbSeries::Summarise() {
    const std::chrono::duration<double> Elapsed = std::chrono::steady_clock::now() - Begin;
    Result.Seconds = Elapsed.count();
    Result.Attempts = AttemptsMade.load();
    Result.RunsFinished = RunsFinished.load();
    for (std::size_t Level = 0; Level < Result.LevelAttempts.size(); ++Level)
        Result.LevelAttempts[Level] = LevelAttemptsMade[Level].load();
    Result.Cancelled = Result.RunsFinished < Given.Runs;
    if (Result.Cancelled)
        return;

    long double Sum = 0;
    for (const std::int64_t Attempts : Result.RunAttempts)
        Sum += static_cast<long double>(Attempts);
    Result.Mean = Sum / static_cast<long double>(Given.Runs);

    const std::vector<std::int64_t>& Edges = Given.HistogramEdges;
    if (Edges.size() >= 2) {
        Result.HistogramCounts.assign(Edges.size() - 1, 0);
        for (const std::int64_t Attempts : Result.RunAttempts) {
            // The first edge at or above T closes T's bin.
            const auto Upper = std::lower_bound(Edges.begin(), Edges.end(), Attempts);
            if (Upper != Edges.begin() && Upper != Edges.end())
                ++Result.HistogramCounts[std::size_t(Upper - Edges.begin() - 1)];
        }
    }

    std::vector<std::int64_t> Values = Result.RunAttempts;
    Result.P50 = SampleQuantile(Values, {1, 2});
    Result.P90 = SampleQuantile(Values, {9, 10});
    Result.P99 = SampleQuantile(Values, {99, 100});
}
