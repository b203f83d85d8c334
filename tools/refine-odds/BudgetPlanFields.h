#pragma once

#include "budget/BudgetSimulation.h"
#include "budget/BudgetSolver.h"
#include "tools/refine-odds/OddsFields.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What refine-odds --budget-plan tells of one budget.
struct TBudgetPlanReport {
    TBudgetClimb Climb;
    TBudgetPlan Best;
    std::array<TPlanChance, RefineModeCount> ModeAlone; // by mode
    TRefinePlan CheapestPlan;
    TPlanChance CheapestPlanChance;
    std::optional<TBudgetSimulationResult> Simulation;
    std::uint64_t Seed = 0;
};

// The keyed figures, in both of the tool's forms.
TOddsColumn BudgetPlanColumn(const TBudgetPlanReport& Report, char DecimalSeparator);

// The plan's ranges, lowest level first and then by money:
// "range<TAB>level<TAB>money_from<TAB>money_to<TAB>mode letter" a line.
std::string BudgetRangeLines(const TBudgetPlan& Plan);

// The same in Russian, level by level, the money grouped.
std::string BudgetRangeText(const TBudgetPlan& Plan);

// What a coarser unit means for the chances, in Russian; empty when the
// unit is the prices' own.
std::string BudgetRoundingNote(const TBudgetPlan& Plan, char DecimalSeparator);
