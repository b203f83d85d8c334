#pragma once

#include "ui/oddswindow/MoneyCurvePlot.h"
#include "ui/oddswindow/PlotView.h"

#include <array>

// The chance of reaching the end against the money for the whole climb
// (MoneyCurvePlot.h) drawn: the best plan's curve, the cheapest plan's and
// the best single mode's, each with a dashed upright line at its least
// budget for the goal, and the goal as a level dashed line. Pointing at it
// names the money and the three chances. While there is no curve, a line in
// the middle says why.
class TMoneyCurve final : public TPlotView {
    Q_OBJECT
public:
    explicit TMoneyCurve(QWidget* Parent = nullptr);

    void ShowAnswer(const TMoneyGoalAnswer& Answer, const QString& GoalShown);
    void ShowMessage(const QString& Text);

    const TMoneyCurvePlot& Shown() const { return Plot; }
    QString Message() const;

    const std::array<QCPGraph*, TMoneyCurvePlot::mcCurveCount> Curves;
    // At each curve's least budget for the goal, in its colour.
    const std::array<QCPGraph*, TMoneyCurvePlot::mcCurveCount> GoalBudgets;
    QCPGraph* const GoalLine;

    static QColor ColourOf(TMoneyCurvePlot::TCurve Which, TRefineMode Mode);

private:
    TMoneyCurvePlot Plot;
    QCPItemText* const MessageText;
};
