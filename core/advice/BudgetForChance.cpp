/*
 * Answers one goal with two sweeps upward in money, the best plan's and then the cheapest plan's,
 * and a direct calculation for each mode alone. A cancel in either sweep drops the whole answer,
 * even the half already found.
 */
#include "advice/BudgetForChance.h"

#include "plans/CheapestPlan.h"

std::optional<TBudgetForChance> AnswerBudgetForChance(const TBudgetGoal& Goal,
                                                      TSweepControl* Control) {
    TBudgetForChance Answer;
    Answer.Goal = Goal;
    const std::optional<TLeastBudget> Best = LeastBudgetForBest(Goal, Control);
    if (!Best)
        return std::nullopt;
    Answer.Best = *Best;
    Answer.CheapestPlan = CheapestPlan(Goal.StartLevel, Goal.EndLevel, Goal.Prices).Plan;
    const std::optional<TLeastBudget> Cheapest =
        LeastBudgetForPlan(Goal, Answer.CheapestPlan, Control);
    if (!Cheapest)
        return std::nullopt;
    Answer.CheapestPlanBudget = *Cheapest;
    // These come from the distribution of attempts, not a sweep, so they take no control and add
    // no steps to BudgetForChanceSteps.
    for (TRefineMode Mode : AllModes)
        Answer.ModeAlone[Mode] = LeastBudgetForMode(Goal, Mode);
    return Answer;
}

std::int64_t BudgetForChanceSteps(const TBudgetGoal& Goal) {
    return LeastBudgetStepsForBest(Goal) +
           LeastBudgetStepsForPlan(Goal,
                                   CheapestPlan(Goal.StartLevel, Goal.EndLevel, Goal.Prices).Plan);
}
