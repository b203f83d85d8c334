#pragma once

#include "budget/BudgetSimulation.h"
#include "ui/oddswindow/SeriesControls.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;

// A series of climbs played under the plan of the best chance within the
// budget, each with the whole budget at the true prices, on worker threads:
// its share of runs that reached the end level beside the exact chance,
// with the spread a series of that many runs has. A cancelled series gives
// no share: the runs it cut short are the long ones.
class TBudgetSeriesPanel final : public QWidget {
    Q_OBJECT
public:
    explicit TBudgetSeriesPanel(std::optional<std::uint64_t> FixedSeed, QWidget* Parent = nullptr);
    ~TBudgetSeriesPanel() override;

    // The plan the next series plays; a series of the plan before stops.
    void ShowPlan(const TBudgetPlan& Plan, const TRefinePrices& Prices);
    void ClearPlan();
    // At once: no share comes.
    void Stop();

    bool Running() const { return Simulation != nullptr; }
    // The last series to finish or be cancelled, of the plan shown.
    const std::optional<TBudgetSimulationResult>& Last() const { return Finished; }

    // The runs field, its note, the start and cancel buttons and the progress.
    TSeriesControls* const Controls;
    QLabel* const Result;

signals:
    void Ended();

private:
    void Start(std::int64_t Runs);
    void Watch();
    void End();
    void ShowControls();

    const std::optional<std::uint64_t> FixedSeed;
    std::optional<TBudgetSimulationSettings> Played;
    std::unique_ptr<TBudgetSimulation> Simulation;
    std::optional<TBudgetSimulationResult> Finished;
};
