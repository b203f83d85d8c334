/*
 * Answers one question in the background: the constructor adds up the steps of the sweeps to come,
 * then starts Work, which solves the best plan while a second thread takes the fixed plans in
 * turn. Both threads share Control, for progress and cancelling. Answer has no lock of its own,
 * since Wait joins the worker before reading it.
 */
#include "budget/BudgetSearch.h"

#include <algorithm>
#include <utility>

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

std::optional<TBudgetAnswer> TBudgetSearch::TakeAnswer() {
    Wait();
    // A moved-from optional would still hold a value; the exchange empties it, so a later Wait
    // gives none.
    return std::exchange(Answer, std::nullopt);
}

void TBudgetSearch::Work() {
    // The fixed plans' sweeps on a thread of their own beside the best
    // plan's: each as long as the other, so the answer comes in about half
    // the time.
    std::vector<std::optional<TPlanChance>> Fixed(Asked.FixedPlans.size());
    std::thread FixedWorker([this, &Fixed] {
        for (std::size_t Plan = 0; Plan < Fixed.size(); ++Plan) {
            Fixed[Plan] = PlanChanceWithinBudget(Asked.Climb, Asked.FixedPlans[Plan], &Control);
            // A cancelled sweep leaves this entry and the later ones empty, which makes Complete
            // false below.
            if (!Fixed[Plan])
                return;
        }
    });
    TModeChances Probed;
    std::optional<TBudgetPlan> Best =
        Asked.ProbedMoney.empty()
            ? SolveBestWithinBudget(Asked.Climb, &Control)
            : SolveBestWithinBudget(Asked.Climb, Asked.ProbedMoney, Probed, &Control);
    FixedWorker.join();
    bool Complete = Best.has_value();
    for (const std::optional<TPlanChance>& Chance : Fixed)
        Complete = Complete && Chance.has_value();
    if (Complete) {
        TBudgetAnswer Found{std::move(*Best), {}, std::move(Probed)};
        for (std::optional<TPlanChance>& Chance : Fixed)
            Found.Fixed.push_back(std::move(*Chance));
        Answer = std::move(Found);
    }
    // Set after a cancel too, and last, so that Finished cannot turn true before Answer is
    // written.
    Done.store(true, std::memory_order_release);
}
