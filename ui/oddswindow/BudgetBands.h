#pragma once

#include "budget/BudgetPlan.h"
#include "budget/ModeChances.h"

#include <QString>

#include <array>
#include <optional>

// Where the best plan within a budget chooses between modes whose chances
// are all but equal, the stone it names changes every few units of money
// without a difference worth a thought: such stretches are shown as one,
// "почти одинаково: …". Two modes count as that where their chances of
// reaching the end differ by at most this much: 0.02 %, two of the last
// digit of the chances the window shows.
inline constexpr double NearlyEqualChance = 2e-4;

// What the plan advises at one level and one amount of money.
struct TBandChoice {
    // The plan's mode; none where the money pays for no attempt.
    std::optional<TRefineMode> Mode;
    // The modes whose chance lies within the tolerance of the best one's
    // (the plan's mode among them); none marked where nothing was weighed.
    std::array<bool, RefineModeCount> Near{};
    // The best of the modes' chances there.
    double Chance = 0;

    int NearCount() const;
    // More than one mode all but equal: a band of its own.
    bool Merged() const { return NearCount() > 1; }
    bool operator==(const TBandChoice&) const = default;
};

// At TargetLevel with the money of Point, from the modes' chances there. A
// plan with a free mode takes it everywhere and merges nothing: it reaches
// the end surely, and no other mode is as cheap.
TBandChoice BandChoiceAt(const TBudgetPlan& Plan, const TRefinePrices& Prices,
                         const TModeChances::TPoint& Point, int TargetLevel);

// "небесный камень", or "почти одинаково: небесный камень или без камней";
// where no mode has a chance at all, that the money cannot reach the end.
QString BandName(const TBandChoice& Choice);

// "(разница шансов не больше 0,02 %)".
QString NearlyEqualTolerance();
