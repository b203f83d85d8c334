#pragma once

#include "rules/RefineRules.h"
#include "ui/oddswindow/FailureRule.h"

#include <QRect>
#include <QString>

#include <optional>

// What the odds window keeps between starts: the fields the main window does
// not fill (its price where the user typed none there, the stone price, the
// budget, the runs of a series, the chance the money is asked for), the
// chart's mode, the rule of failures, and where the window stood and how big
// it was. Kept in the program's settings file (SettingsFile.h). Each value is
// checked as it is read: one that is missing or damaged is left out, and the
// window keeps its default for it.
struct TOddsSettings {
    std::optional<QString> PriceText;
    // Empty where the user cleared the field.
    std::optional<QString> StonePriceText;
    std::optional<QString> BudgetText;
    std::optional<QString> RunsText;
    std::optional<TRefineMode> ChartMode;
    // The chart showed the cheapest plan, which is offered while a stone
    // price is set; ChartMode is then the mode to go back to.
    std::optional<bool> ChartPlan;
    // Where a failure sends an item above 0.
    std::optional<TFailureRule> Rule;
    // The chance the money is asked for, in percent as typed.
    std::optional<QString> ChanceGoalText;
    // The frame's top-left corner and the client area's size.
    std::optional<QRect> Place;

    static TOddsSettings Load();
    // Writes what it holds, leaving the values it lacks as the file has them.
    void Save() const;
};
