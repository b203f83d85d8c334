#pragma once

#include "advice/BudgetForChance.h"
#include "budget/SweepControl.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

// "How much money for this chance": the least budget for the user's chance
// and for 50 % and 99 % beside it, of the best plan by money left, the
// cheapest plan and each mode alone; and the chance against the money of
// the best plan, the cheapest plan and the best single mode, for a curve.
struct TMoneyGoalQuestion {
    int StartLevel = 0;
    int EndLevel = 1;
    std::optional<int> ItemLevel; // S .. E-1; none: at S
    TRefinePrices Prices;
    TFraction Goal{9, 10};

    bool operator==(const TMoneyGoalQuestion& Other) const;
    // The goals answered, the user's first.
    std::array<TFraction, 3> Goals() const;
    int EntryLevel() const { return ItemLevel.value_or(StartLevel); }
};

inline constexpr TFraction EvenGoal{1, 2};
inline constexpr TFraction NearlySureGoal{99, 100};

// The chances at one amount of money.
struct TMoneyCurvePoint {
    std::int64_t Money = 0;
    double Best = 0;
    double CheapestPlan = 0;
    double Mode = 0; // the best single mode's
};

struct TMoneyGoalAnswer {
    // As Question().Goals().
    std::array<TBudgetForChance, 3> Budgets;
    // The mode alone that needs the least money for the user's goal.
    TRefineMode BestMode = rmNoStones;
    // Money ascending, on a log scale from the cheapest attempt to past the
    // largest budget of the three for the highest goal.
    std::vector<TMoneyCurvePoint> Curve;
    // The plans' chances on the curve come from a grid coarser than the
    // prices, of this unit: lower bounds.
    bool CurveRounded = false;
    std::int64_t CurveUnit = 1;
};

// The points of the curve.
inline constexpr int CurvePoints = 400;

// Answers on worker threads of its own from the moment it is made, as the
// budget's search does: progress, cancel within a few thousand steps, and a
// dropped search waits for its workers.
class TMoneyGoalSearch {
public:
    explicit TMoneyGoalSearch(TMoneyGoalQuestion Question);
    ~TMoneyGoalSearch();
    TMoneyGoalSearch(const TMoneyGoalSearch&) = delete;
    TMoneyGoalSearch& operator=(const TMoneyGoalSearch&) = delete;

    void Cancel() { Control.Cancel(); }
    bool Finished() const { return Done.load(std::memory_order_acquire); }
    // The share of the work done, 0 .. 1.
    double Progress() const;
    // Waits for the workers: the answer, or none when cancelled.
    const std::optional<TMoneyGoalAnswer>& Wait();
    // Waits, and hands the answer over without a copy.
    std::optional<TMoneyGoalAnswer> TakeAnswer();

    const TMoneyGoalQuestion& Question() const { return Asked; }

private:
    void Work();
    bool SweepCurve(TMoneyGoalAnswer& Found);

    const TMoneyGoalQuestion Asked;
    std::atomic<std::int64_t> TotalSteps{1};
    TSweepControl Control;
    std::atomic<bool> Done{false};
    std::optional<TMoneyGoalAnswer> Answer;
    std::thread Worker;
};
