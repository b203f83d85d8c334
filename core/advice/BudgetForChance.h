#pragma once

#include "advice/LeastBudget.h"
#include "budget/SweepControl.h"
#include "rules/RefinePlan.h"

#include <array>
#include <cstdint>
#include <optional>

// What the program answers to "how much money for this chance": the least
// budget of the best plan by money left, of the cheapest plan (by mean cost)
// and of each mode alone, all from the goal's item level.
struct TBudgetForChance {
    TBudgetGoal Goal;
    TLeastBudget Best;
    TRefinePlan CheapestPlan; // of the goal's S and E
    TLeastBudget CheapestPlanBudget;
    std::array<TModeBudget, RefineModeCount> ModeAlone; // by mode
};

// Under a control it reports the sweeps' steps and stops at a cancel
// request, giving none.
std::optional<TBudgetForChance> AnswerBudgetForChance(const TBudgetGoal& Goal,
                                                      TSweepControl* Control = nullptr);

// The most steps the answer's sweeps make together, for its progress.
std::int64_t BudgetForChanceSteps(const TBudgetGoal& Goal);
