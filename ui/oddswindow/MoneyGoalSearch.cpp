#include "ui/oddswindow/MoneyGoalSearch.h"

#include "advice/ChanceByMoney.h"
#include "odds/ClimbDistribution.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The curve goes this far past the largest budget it marks, so that the
// last of them does not stand on the edge.
constexpr double CurvePastLastBudget = 1.25;

bool SameFraction(TFraction A, TFraction B) {
    return A.Numerator == B.Numerator && A.Denominator == B.Denominator;
}

TBudgetGoal GoalOf(const TMoneyGoalQuestion& Question, TFraction Chance) {
    return {Question.StartLevel, Question.EndLevel, Question.ItemLevel, Question.Prices, Chance};
}

// The money a least budget of any kind stands for on the curve's axis.
long double AxisMoney(const TLeastBudget& Budget) {
    return static_cast<long double>(Budget.Budget.value_or(MaxSoughtBudget));
}

std::int64_t CheapestAttempt(const TRefinePrices& Prices) {
    std::int64_t Cheapest = Prices.AttemptPrice(AllModes[0]);
    for (TRefineMode Mode : AllModes)
        Cheapest = std::min(Cheapest, Prices.AttemptPrice(Mode));
    return std::max<std::int64_t>(Cheapest, 1);
}

// Money from Low to High, evenly on a log scale, each a whole amount once.
std::vector<std::int64_t> LogSpacedMoney(std::int64_t Low, std::int64_t High) {
    std::vector<std::int64_t> Money;
    const double From = std::log10(double(Low));
    const double To = std::log10(double(std::max(High, Low + 1)));
    for (int Point = 0; Point < CurvePoints; ++Point) {
        const double X = From + (To - From) * Point / (CurvePoints - 1);
        const auto At = std::clamp(std::int64_t(std::llround(std::pow(10.0, X))), Low, High);
        if (Money.empty() || At > Money.back())
            Money.push_back(At);
    }
    return Money;
}

} // namespace

bool TMoneyGoalQuestion::operator==(const TMoneyGoalQuestion& Other) const {
    return StartLevel == Other.StartLevel && EndLevel == Other.EndLevel &&
           ItemLevel == Other.ItemLevel && Prices == Other.Prices && SameFraction(Goal, Other.Goal);
}

std::array<TFraction, 3> TMoneyGoalQuestion::Goals() const {
    return {Goal, EvenGoal, NearlySureGoal};
}

TMoneyGoalSearch::TMoneyGoalSearch(TMoneyGoalQuestion Question) : Asked(std::move(Question)) {
    std::int64_t Steps = 0;
    for (const TFraction Goal : Asked.Goals())
        Steps += BudgetForChanceSteps(GoalOf(Asked, Goal));
    // The curve's two sweeps, at most as long as a table's: known once the
    // budgets are.
    TotalSteps = Steps + 2 * (MaxTableSteps + 1);
    Worker = std::thread([this] { Work(); });
}

TMoneyGoalSearch::~TMoneyGoalSearch() {
    Cancel();
    if (Worker.joinable())
        Worker.join();
}

double TMoneyGoalSearch::Progress() const {
    return std::min(1.0, double(Control.StepsDone()) / double(TotalSteps.load()));
}

const std::optional<TMoneyGoalAnswer>& TMoneyGoalSearch::Wait() {
    if (Worker.joinable())
        Worker.join();
    return Answer;
}

std::optional<TMoneyGoalAnswer> TMoneyGoalSearch::TakeAnswer() {
    Wait();
    return std::exchange(Answer, std::nullopt);
}

void TMoneyGoalSearch::Work() {
    // Each goal on a thread of its own: their sweeps are as long as their
    // budgets, the highest goal's the longest.
    const std::array<TFraction, 3> Goals = Asked.Goals();
    std::array<std::optional<TBudgetForChance>, 3> Budgets;
    {
        std::array<std::thread, 3> Workers;
        for (std::size_t Goal = 0; Goal < Goals.size(); ++Goal)
            Workers[Goal] = std::thread([this, &Budgets, &Goals, Goal] {
                Budgets[Goal] = AnswerBudgetForChance(GoalOf(Asked, Goals[Goal]), &Control);
            });
        for (std::thread& Each : Workers)
            Each.join();
    }
    TMoneyGoalAnswer Found;
    bool Complete = true;
    for (std::size_t Goal = 0; Goal < Goals.size(); ++Goal) {
        Complete = Complete && Budgets[Goal].has_value();
        if (Complete)
            Found.Budgets[Goal] = std::move(*Budgets[Goal]);
    }
    if (Complete) {
        // Of equal budgets the first of the modes' order.
        const auto& Alone = Found.Budgets[0].ModeAlone;
        for (TRefineMode Mode : AllModes)
            if (Alone[Mode].ApproximateBudget() < Alone[Found.BestMode].ApproximateBudget())
                Found.BestMode = Mode;
        if (SweepCurve(Found))
            Answer = std::move(Found);
    }
    Done.store(true, std::memory_order_release);
}

bool TMoneyGoalSearch::SweepCurve(TMoneyGoalAnswer& Found) {
    long double Top = 1;
    for (const TBudgetForChance& Budget : Found.Budgets)
        Top = std::max({Top, AxisMoney(Budget.Best), AxisMoney(Budget.CheapestPlanBudget),
                        Budget.ModeAlone[Found.BestMode].ApproximateBudget()});
    const std::int64_t Low = CheapestAttempt(Asked.Prices);
    const auto High = std::int64_t(std::min<long double>(
        Top * CurvePastLastBudget, static_cast<long double>(MaxSoughtBudget)));
    const TBudgetClimb Climb{
        Asked.StartLevel, Asked.EndLevel, Asked.Prices, std::max(High, Low), {}, Asked.ItemLevel};
    const TRefinePlan& Cheapest = Found.Budgets[0].CheapestPlan;
    TotalSteps = Control.StepsDone() + TChanceByMoney::StepsOfSweep(Climb) +
                 TChanceByMoney::StepsOfSweep(Climb, Cheapest);

    const std::vector<std::int64_t> Money = LogSpacedMoney(Low, Climb.Budget);
    Found.Curve.assign(Money.size(), {});
    for (std::size_t Point = 0; Point < Money.size(); ++Point)
        Found.Curve[Point].Money = Money[Point];
    const int Item = Asked.EntryLevel();
    // One table at a time, each let go as soon as its points are read.
    for (const bool Best : {true, false}) {
        const std::optional<TChanceByMoney> Table =
            Best ? TChanceByMoney::Sweep(Climb, std::nullopt, &Control)
                 : TChanceByMoney::Sweep(Climb, Cheapest, &Control);
        if (!Table)
            return false;
        if (Table->Grid().Rounded) {
            Found.CurveRounded = true;
            Found.CurveUnit = std::max(Found.CurveUnit, Table->Grid().Unit);
        }
        for (TMoneyCurvePoint& Point : Found.Curve)
            (Best ? Point.Best : Point.CheapestPlan) = Table->Chance(Item, Point.Money);
    }
    // The mode alone from its distribution: its attempts the money pays for.
    const std::int64_t Price = Asked.Prices.AttemptPrice(Found.BestMode);
    if (Price == 0) {
        for (TMoneyCurvePoint& Point : Found.Curve)
            Point.Mode = 1;
        return true;
    }
    std::vector<std::int64_t> Attempts;
    for (const TMoneyCurvePoint& Point : Found.Curve)
        Attempts.push_back(Point.Money / Price);
    const std::vector<double> Chances =
        TClimbDistribution(TClimbChain(Found.BestMode, Asked.StartLevel, Asked.EndLevel), Item)
            .ChancesWithin(Attempts);
    for (std::size_t Point = 0; Point < Found.Curve.size(); ++Point)
        Found.Curve[Point].Mode = Chances[Point];
    return true;
}
