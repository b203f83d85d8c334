// Both engines of a series against the exact distribution of a climb's
// attempts: every mode, short and long climbs, and plans that mix the modes.

#include "odds/ClimbDistribution.h"
#include "odds/ClimbMoments.h"
#include "series/ClimbSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A plan from S upwards: the mode of the attempts at S + 1, S + 2, ...
TClimbChain Plan(int Start, std::initializer_list<TRefineMode> Modes) {
    TRefinePlan Plan{Start, Start + int(Modes.size()), {}};
    int Target = Start;
    for (TRefineMode Mode : Modes)
        Plan.SetModeAt(++Target, Mode);
    return TClimbChain(Plan);
}

std::vector<std::int64_t> Runs(const TClimbChain& Climb, std::int64_t Count, TSeriesEngine Engine,
                               std::optional<int> ItemLevel) {
    TSeriesSettings Settings{Climb, Count, 20260522, 8, {}, Engine};
    Settings.ItemLevel = ItemLevel;
    TClimbSeries Series(Settings);
    EXPECT_EQ(Series.Engine(), Engine);
    return Series.Wait().RunAttempts;
}

// The chance of a false alarm of each check below: with a few hundred checks
// in all, a correct engine fails one about once in ten thousand seeds.
constexpr double FalseAlarm = 1e-6;
// Five standard errors: a normal tail of about 3e-7.
constexpr double Sigmas = 5;
// The Kolmogorov-Smirnov distance is taken at this many points of the
// sorted runs and just below each: a lower bound of the full distance, so
// the band stays as valid.
constexpr std::size_t KolmogorovPoints = 1500;

// Whether Samples, the attempts of independent runs, follow the climb's
// exact law: the largest gap between their share at or below n and
// P(T <= n) (the Dvoretzky-Kiefer-Wolfowitz band, which holds for a discrete
// law too), their mean, and the exact chance at their quantiles.
// From ItemLevel (none: the start), as the distribution counts from there.
void ExpectTheExactLaw(const TClimbChain& Climb, std::vector<std::int64_t> Samples,
                       std::optional<int> ItemLevel) {
    const int Item = ItemLevel.value_or(Climb.StartLevel);
    const TClimbDistribution Distribution(Climb, Item);
    const TClimbMoments Moments(Climb);
    std::sort(Samples.begin(), Samples.end());
    ASSERT_GE(Samples.front(), Climb.EndLevel - Item) << "a run made fewer attempts than steps";
    const double N = double(Samples.size());
    auto ShareAtMost = [&](std::int64_t Attempts) {
        return double(std::upper_bound(Samples.begin(), Samples.end(), Attempts) -
                      Samples.begin()) /
               N;
    };

    std::vector<std::int64_t> Points;
    const std::size_t Stride = std::max<std::size_t>(1, Samples.size() / KolmogorovPoints);
    for (std::size_t I = 0; I < Samples.size(); I += Stride)
        for (std::int64_t Point : {Samples[I] - 1, Samples[I]})
            if (Points.empty() || Point > Points.back())
                Points.push_back(Point);
    const std::vector<double> Exact = Distribution.ChancesWithin(Points);
    double Distance = 0;
    for (std::size_t I = 0; I < Points.size(); ++I)
        Distance = std::max(Distance, std::fabs(ShareAtMost(Points[I]) - Exact[I]));
    EXPECT_LE(Distance, std::sqrt(std::log(2 / FalseAlarm) / (2 * N)))
        << "D * sqrt(n) = " << Distance * std::sqrt(N);

    long double Sum = 0;
    for (const std::int64_t Attempts : Samples)
        Sum += static_cast<long double>(Attempts);
    EXPECT_NEAR(double(Sum / N), double(Moments.MeanFrom(Item)),
                Sigmas * double(Moments.StandardDeviationFrom(Item)) / std::sqrt(N));

    // The sample's q-quantile is the ceil(qN)-th smallest run: at least a
    // share q of the runs lie at or below it, less than q below it. The
    // shares are binomial, so the exact chances there lie near q.
    for (const double Q : {0.1, 0.5, 0.9, 0.99, 0.999}) {
        const std::int64_t Quantile = Samples[std::size_t(std::ceil(Q * N)) - 1];
        const double Band = Sigmas * std::sqrt(Q * (1 - Q) / N);
        EXPECT_GE(Distribution.ChanceWithin(Quantile), Q - Band) << "P" << Q * 100;
        EXPECT_LE(Distribution.ChanceWithin(Quantile - 1), Q + Band) << "P" << Q * 100;
    }
}

struct TLawCase {
    const char* Name;
    TClimbChain Climb;
    // Where the item stands at first, as in the game inside a climb from 0.
    std::optional<int> ItemLevel = std::nullopt;
};

// Single targets are geometric; the long climbs run to tens of millions of
// attempts, which only the sampler can reach in a test.
const TLawCase SampledClimbs[] = {
    {"no stones 0 to 1", {rmNoStones, 0, 1}},
    {"no stones 0 to 6", {rmNoStones, 0, 6}},
    {"no stones 0 to 12", {rmNoStones, 0, 12}},
    {"no stones 9 to 12", {rmNoStones, 9, 12}},
    {"heavenly 0 to 4", {rmHeavenlyStone, 0, 4}},
    {"heavenly 0 to 12", {rmHeavenlyStone, 0, 12}},
    {"heavenly 6 to 11", {rmHeavenlyStone, 6, 11}},
    {"underground 0 to 2", {rmUndergroundStone, 0, 2}},
    {"underground 0 to 12", {rmUndergroundStone, 0, 12}},
    {"underground 11 to 12", {rmUndergroundStone, 11, 12}},
    {"creation 0 to 1", {rmCreationStone, 0, 1}},
    {"creation 0 to 12", {rmCreationStone, 0, 12}},
    {"creation 8 to 12", {rmCreationStone, 8, 12}},
    {"no stones 0 to 12 from 7", {rmNoStones, 0, 12}, 7},
    {"heavenly 0 to 10 from 9", {rmHeavenlyStone, 0, 10}, 9},
    {"underground 0 to 10 from 7", {rmUndergroundStone, 0, 10}, 7},
    {"creation 0 to 12 from 11", {rmCreationStone, 0, 12}, 11},
};

// Every failure rule alone, and on top of or below the others: a restart
// above a stay makes every count below it grow, a step back above a stay
// only the one below it.
const TLawCase SampledPlans[] = {
    {"heavenly to 8, underground, creation to 12",
     Plan(0, {rmHeavenlyStone, rmHeavenlyStone, rmHeavenlyStone, rmHeavenlyStone, rmHeavenlyStone,
              rmHeavenlyStone, rmHeavenlyStone, rmHeavenlyStone, rmUndergroundStone,
              rmCreationStone, rmCreationStone, rmCreationStone})},
    {"creation to 10, no stones to 12",
     Plan(0, {rmCreationStone, rmCreationStone, rmCreationStone, rmCreationStone, rmCreationStone,
              rmCreationStone, rmCreationStone, rmCreationStone, rmCreationStone, rmCreationStone,
              rmNoStones, rmNoStones})},
    {"creation to 5, underground to 12",
     Plan(0, {rmCreationStone, rmCreationStone, rmCreationStone, rmCreationStone, rmCreationStone,
              rmUndergroundStone, rmUndergroundStone, rmUndergroundStone, rmUndergroundStone,
              rmUndergroundStone, rmUndergroundStone, rmUndergroundStone})},
    {"every rule in turn from 3 to 11",
     Plan(3, {rmCreationStone, rmNoStones, rmUndergroundStone, rmCreationStone, rmHeavenlyStone,
              rmUndergroundStone, rmUndergroundStone, rmHeavenlyStone})},
    {"underground with one restart at 9, 4 to 12",
     Plan(4, {rmUndergroundStone, rmUndergroundStone, rmUndergroundStone, rmUndergroundStone,
              rmHeavenlyStone, rmUndergroundStone, rmUndergroundStone, rmUndergroundStone})},
    {"every rule in turn from 3 to 11, from 7",
     Plan(3, {rmCreationStone, rmNoStones, rmUndergroundStone, rmCreationStone, rmHeavenlyStone,
              rmUndergroundStone, rmUndergroundStone, rmHeavenlyStone}),
     7},
};

// Climbs of up to a few thousand attempts: played one by one in a test.
const TLawCase PlayedClimbs[] = {
    {"no stones 0 to 1", {rmNoStones, 0, 1}},
    {"no stones 0 to 6", {rmNoStones, 0, 6}},
    {"no stones 9 to 12", {rmNoStones, 9, 12}},
    {"heavenly 0 to 9", {rmHeavenlyStone, 0, 9}},
    {"underground 0 to 9", {rmUndergroundStone, 0, 9}},
    {"underground 11 to 12", {rmUndergroundStone, 11, 12}},
    {"creation 0 to 9", {rmCreationStone, 0, 9}},
    {"creation 8 to 11", {rmCreationStone, 8, 11}},
    {"no stones 0 to 6 from 4", {rmNoStones, 0, 6}, 4},
    {"underground 0 to 9 from 8", {rmUndergroundStone, 0, 9}, 8},
    {"creation 0 to 9 from 5", {rmCreationStone, 0, 9}, 5},
};

const TLawCase PlayedPlans[] = {
    SampledPlans[3],
    SampledPlans[4],
    SampledPlans[5],
    {"creation to 6, no stones to 9",
     Plan(0, {rmCreationStone, rmCreationStone, rmCreationStone, rmCreationStone, rmCreationStone,
              rmCreationStone, rmNoStones, rmNoStones, rmNoStones})},
};

using TLawParam = std::tuple<TSeriesEngine, TLawCase>;

// The case's name as a test's: letters and digits, the rest underscores.
std::string CaseName(const testing::TestParamInfo<TLawParam>& Info) {
    std::string Name = std::get<TLawCase>(Info.param).Name;
    for (char& Letter : Name)
        if (!std::isalnum(static_cast<unsigned char>(Letter)))
            Letter = '_';
    return Name;
}

class TSeriesLaw : public testing::TestWithParam<TLawParam> {};

TEST_P(TSeriesLaw, FollowsTheExactDistribution) {
    const auto& [Engine, Case] = GetParam();
    // A drawn run costs about the same however long it is, a played one its
    // attempts.
    const std::int64_t Count = Engine == TSeriesEngine::Sampled ? 100000 : 20000;
    ExpectTheExactLaw(Case.Climb, Runs(Case.Climb, Count, Engine, Case.ItemLevel), Case.ItemLevel);
}

INSTANTIATE_TEST_SUITE_P(SampledClimbs, TSeriesLaw,
                         testing::Combine(testing::Values(TSeriesEngine::Sampled),
                                          testing::ValuesIn(SampledClimbs)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(SampledPlans, TSeriesLaw,
                         testing::Combine(testing::Values(TSeriesEngine::Sampled),
                                          testing::ValuesIn(SampledPlans)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(PlayedClimbs, TSeriesLaw,
                         testing::Combine(testing::Values(TSeriesEngine::PerAttempt),
                                          testing::ValuesIn(PlayedClimbs)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(PlayedPlans, TSeriesLaw,
                         testing::Combine(testing::Values(TSeriesEngine::PerAttempt),
                                          testing::ValuesIn(PlayedPlans)),
                         CaseName);

} // namespace
