#pragma once

// Plain ways to the chances of a climb within a budget, for checking the
// sweep by: a recursion over the money left in the game's own money (no
// units), each attempt's chance counted over the draws the run makes, and
// every affordable mode tried at every point of every path.

#include "rules/RefinePlan.h"
#include "rules/RefineRules.h"
#include "tests/core/oracle/ChainOracle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace oracle {

struct TBudgetCase {
    int Start = 0;
    int End = 1;
    std::array<std::int64_t, 4> Price{}; // per mode, each above 0
};

// One attempt in Mode at Target with Money, then Next(target, money left).
template <typename Then>
long double AttemptThen(const TBudgetCase& Case, TRefineMode Mode, int Target, std::int64_t Money,
                        Then&& Next) {
    const long double P = SuccessChance(Mode, Target);
    const std::int64_t Left = Money - Case.Price[Mode];
    const int Failed = TargetAfterFailure(ModeRule(Mode).Fail, Target, Case.Start);
    return P * Next(Target + 1, Left) + (1 - P) * Next(Failed, Left);
}

// The chance of reaching End from Target with Money under Choose(target,
// money), which names the mode of the next attempt or none to stop; an
// attempt the money cannot pay for ends the climb too.
class TBudgetWalk {
public:
    using TChooser = std::function<std::optional<TRefineMode>(int, std::int64_t)>;

    TBudgetWalk(TBudgetCase Case, TChooser Choose) : Case(Case), Choose(std::move(Choose)) {}

    long double Chance(int Target, std::int64_t Money) {
        if (Target > Case.End)
            return 1;
        const auto Key = std::pair{Target, Money};
        if (const auto Found = Memo.find(Key); Found != Memo.end())
            return Found->second;
        long double Result = 0;
        const std::optional<TRefineMode> Mode = Choose(Target, Money);
        if (Mode && Case.Price[*Mode] <= Money)
            Result = AttemptThen(Case, *Mode, Target, Money, [this](int Next, std::int64_t Left) {
                return Chance(Next, Left);
            });
        Memo[Key] = Result;
        return Result;
    }

private:
    TBudgetCase Case;
    TChooser Choose;
    std::map<std::pair<int, std::int64_t>, long double> Memo;
};

// The best chance from Target with Money over all choices along every path:
// the walk that at each point takes the mode whose attempt, followed by the
// best from there on, reaches the end most often.
class TBestWithinBudget {
public:
    explicit TBestWithinBudget(TBudgetCase Case)
        : Case(Case),
          Walk(Case, [this](int Target, std::int64_t Money) { return BestMode(Target, Money); }) {}

    long double Chance(int Target, std::int64_t Money) { return Walk.Chance(Target, Money); }

    // An attempt in Mode at Target with Money, then the best.
    long double ChanceOf(TRefineMode Mode, int Target, std::int64_t Money) {
        return AttemptThen(Case, Mode, Target, Money,
                           [this](int Next, std::int64_t Left) { return Walk.Chance(Next, Left); });
    }

private:
    std::optional<TRefineMode> BestMode(int Target, std::int64_t Money) {
        std::optional<TRefineMode> Best;
        long double Highest = -1;
        for (TRefineMode Mode : {rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
            if (Case.Price[Mode] <= Money) {
                const long double Chance = ChanceOf(Mode, Target, Money);
                if (Chance > Highest) {
                    Highest = Chance;
                    Best = Mode;
                }
            }
        return Best;
    }

    TBudgetCase Case;
    TBudgetWalk Walk;
};

} // namespace oracle
