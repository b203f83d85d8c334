/*
 * Turns an answer of the money search into plot coordinates, log10 of the money by percent, and
 * into the texts beside them. Show derives everything at once from the answer, and the accessors
 * and HoverText only read the result. Points and the three curves share their indexes, which is
 * how a place found on one curve gives the money and all three chances.
 */
#include "ui/oddswindow/MoneyCurvePlot.h"

#include "ui/oddswindow/BudgetPanel.h"
#include "ui/oddswindow/LogAxisTicks.h"
#include "ui/oddswindow/OddsTexts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FullPercent = 100;

// Gives no position for a missing sum, for one below 1, whose logarithm would be negative or not
// finite, and for one past To. With To = 8.5, a sum of 100 000 000 stands at 8, while 1 000 000
// 000 would be at 9 and gets none.
std::optional<double> XOf(std::optional<long double> Money, double To) {
    if (!Money || *Money < 1)
        return std::nullopt;
    const double X = std::log10(double(*Money));
    return X <= To ? std::optional(X) : std::nullopt;
}

std::optional<long double> MoneyOf(const TLeastBudget& Budget) {
    if (!Budget.Budget)
        return std::nullopt;
    return static_cast<long double>(*Budget.Budget);
}

} // namespace

QString ModeAloneName(TRefineMode Mode) {
    return Mode == rmNoStones ? oddstext::ModeName(Mode)
                              : QStringOf("только ") + oddstext::ModeName(Mode);
}

QString TMoneyCurvePlot::MoneyTitle() {
    return QStringOf("деньги на весь подъём (логарифмическая шкала)");
}

QString TMoneyCurvePlot::ChanceTitle() {
    return QStringOf("шанс дойти");
}

QString TMoneyCurvePlot::Name(TCurve Which) const {
    switch (Which) {
    case mcBest:
        return QStringOf("лучшая стратегия");
    case mcCheapestPlan:
        return QStringOf("самая дешёвая в среднем");
    case mcMode:
    case mcCurveCount:
        break;
    }
    return ModeAloneName(BestMode);
}

QString TMoneyCurvePlot::GoalName() const {
    return QStringOf("цель ") + GoalText;
}

void TMoneyCurvePlot::Show(const TMoneyGoalAnswer& Answer, const QString& GoalShown) {
    Points = Answer.Curve;
    GoalText = GoalShown;
    BestMode = Answer.BestMode;
    PlansRounded = Answer.CurveRounded;
    // The marks and the goal line come from the first goal's budgets alone.
    const TBudgetForChance& ForGoal = Answer.Budgets[0];
    // A chance of 9/10 becomes 100 * 9 / 10 = 90, the scale of the curves' y.
    Goal = FullPercent * double(ForGoal.Goal.Chance.Numerator) /
           double(ForGoal.Goal.Chance.Denominator);
    for (QList<QPointF>& Curve : Curves)
        Curve.clear();
    for (const TMoneyCurvePoint& Point : Points) {
        const double X = std::log10(double(Point.Money));
        Curves[mcBest].append({X, FullPercent * Point.Best});
        Curves[mcCheapestPlan].append({X, FullPercent * Point.CheapestPlan});
        Curves[mcMode].append({X, FullPercent * Point.Mode});
    }
    XFrom = Points.empty() ? 0 : std::log10(double(Points.front().Money));
    // The axis is at least 0.1 wide, so that a single point still gives a usable range: one at 100
    // 000 000 runs from 8 to 8.1.
    XTo = Points.empty() ? 1 : std::max(std::log10(double(Points.back().Money)), XFrom + 0.1);
    XTicks = Points.empty() ? std::vector<TAxisTick>{}
                            : LogAxisTicks(Points.front().Money, Points.back().Money);
    // XTo must be final by now, as XOf drops the budgets that lie beyond it.
    GoalXs[mcBest] = XOf(MoneyOf(ForGoal.Best), XTo);
    GoalXs[mcCheapestPlan] = XOf(MoneyOf(ForGoal.CheapestPlanBudget), XTo);
    GoalXs[mcMode] = XOf(ForGoal.ModeAlone[BestMode].ApproximateBudget(), XTo);
}

// The goal, its text, the mode and the range keep their last values; HasCurve tells whether they
// belong to a curve.
void TMoneyCurvePlot::Clear() {
    Points.clear();
    for (QList<QPointF>& Curve : Curves)
        Curve.clear();
    GoalXs = {};
    XTicks.clear();
}

QString TMoneyCurvePlot::HoverText(double X) const {
    if (Points.empty() || X < XFrom || X > XTo)
        return {};
    // The point nearest X on the axis.
    const QList<QPointF>& Xs = Curves[mcBest];
    // After is the first point at or right of X, and the step back is taken when the left
    // neighbour is strictly nearer. With points at 8.0 and 8.2, X = 8.05 finds 8.2 and steps back,
    // as 0.05 < 0.15.
    const auto After = std::lower_bound(Xs.begin(), Xs.end(), X,
                                        [](const QPointF& P, double At) { return P.x() < At; });
    std::size_t Nearest = std::size_t(After - Xs.begin());
    // X can lie right of the last point, since the axis may be wider than the curve. The size is
    // tested first so that After is not read at the end.
    if (Nearest == Points.size() ||
        (Nearest > 0 && X - Xs[qsizetype(Nearest) - 1].x() < After->x() - X))
        --Nearest;
    const TMoneyCurvePoint& Point = Points[Nearest];
    return QStringOf("деньги ") + oddstext::Count(Point.Money) + QStringOf("\n") + Name(mcBest) +
           QStringOf(": ") + BudgetChanceText(Point.Best) + QStringOf("\n") + Name(mcCheapestPlan) +
           QStringOf(": ") + BudgetChanceText(Point.CheapestPlan) + QStringOf("\n") + Name(mcMode) +
           QStringOf(": ") + BudgetChanceText(Point.Mode);
}
