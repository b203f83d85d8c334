#include "budget/BudgetSearch.h"

#include <algorithm>

TBudgetSearch::TBudgetSearch(TBudgetQuestion Question) : Asked(std::move(Question)) {
    TotalSteps = SweepSteps(GridForBest(Asked.Climb));
    for (const TRefinePlan& Plan : Asked.FixedPlans)
        TotalSteps += SweepSteps(GridForPlan(Asked.Climb, Plan));
    Worker = std::thread([this] { Work(); });
}

TBudgetSearch::~TBudgetSearch() {
    Cancel();
    if (Worker.joinable())
        Worker.join();
}

double TBudgetSearch::Progress() const {
    return std::min(1.0, double(Control.StepsDone()) / double(TotalSteps));
}

const std::optional<TBudgetAnswer>& TBudgetSearch::Wait() {
    if (Worker.joinable())
        Worker.join();
    return Answer;
}

void TBudgetSearch::Work() {
    std::optional<TBudgetPlan> Best = SolveBestWithinBudget(Asked.Climb, &Control);
    if (Best) {
        TBudgetAnswer Found{std::move(*Best), {}};
        bool Complete = true;
        for (const TRefinePlan& Plan : Asked.FixedPlans) {
            std::optional<TPlanChance> Fixed = PlanChanceWithinBudget(Asked.Climb, Plan, &Control);
            if (!Fixed) {
                Complete = false;
                break;
            }
            Found.Fixed.push_back(*Fixed);
        }
        if (Complete)
            Answer = std::move(Found);
    }
    Done.store(true, std::memory_order_release);
}
