#pragma once

#include "ui/oddswindow/AxisTick.h"
#include "ui/oddswindow/MoneyGoalSearch.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// What the curve of the chance against the money shows, in the plot's own
// coordinates, apart from how it is drawn: x is log10 of the money, the
// chance in percent; the best plan's, the cheapest plan's and the best
// single mode's curves, the least budget of each for the user's goal as an
// upright line, and the goal as a level one. Pointing at it names the money
// of the nearest point and the three chances there.
class TMoneyCurvePlot {
public:
    enum TCurve { mcBest, mcCheapestPlan, mcMode, mcCurveCount };

    // GoalShown: the user's goal as the field has it, "90 %".
    void Show(const TMoneyGoalAnswer& Answer, const QString& GoalShown);
    void Clear();

    bool HasCurve() const { return !Points.empty(); }
    const QList<QPointF>& Curve(TCurve Which) const { return Curves[Which]; }
    // Where the least budget of each for the goal stands on the money axis;
    // none past its end.
    const std::optional<double>& GoalBudgetX(TCurve Which) const { return GoalXs[Which]; }
    double GoalPercent() const { return Goal; }
    // "цель 90 %".
    QString GoalName() const;
    TRefineMode Mode() const { return BestMode; }
    bool Rounded() const { return PlansRounded; }

    double MoneyFrom() const { return XFrom; }
    double MoneyTo() const { return XTo; }
    const std::vector<TAxisTick>& MoneyTicks() const { return XTicks; }

    // "деньги 1 234 560 000", then a line a curve, "лучшая стратегия:
    // 91,23 %", at the point nearest X; empty before a curve or off it.
    QString HoverText(double X) const;

    // The curves' names, as the legend and the hover text give them.
    QString Name(TCurve Which) const;
    static QString MoneyTitle();
    static QString ChanceTitle();

private:
    std::vector<TMoneyCurvePoint> Points;
    std::array<QList<QPointF>, mcCurveCount> Curves;
    std::array<std::optional<double>, mcCurveCount> GoalXs;
    double Goal = 0;
    QString GoalText;
    TRefineMode BestMode = rmNoStones;
    bool PlansRounded = false;
    double XFrom = 0;
    double XTo = 1;
    std::vector<TAxisTick> XTicks;
};

// "только камень мироздания", "без камней".
QString ModeAloneName(TRefineMode Mode);
