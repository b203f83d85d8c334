#pragma once

#include "budget/BudgetSearch.h"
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
// no share: the runs it cut short are the long ones. A series whose plan
// goes (another budget, price or climb) stops, and says so.
class TBudgetSeriesPanel final : public QWidget {
    Q_OBJECT
public:
    explicit TBudgetSeriesPanel(std::optional<std::uint64_t> FixedSeed, QWidget* Parent = nullptr);
    ~TBudgetSeriesPanel() override;

    // The plan the next series plays (the answer's best); a series of the
    // plan before stops.
    void ShowPlan(std::shared_ptr<const TBudgetAnswer> Answer, const TRefinePrices& Prices);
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
    // Stops a series of a plan that is going, and says so until the next.
    void DropSeries();

    const std::optional<std::uint64_t> FixedSeed;
    std::shared_ptr<const TBudgetAnswer> Shown;
    TRefinePrices ShownPrices;
    bool DropSaid = false;
    // The series under way or last played, of the plan shown.
    struct TPlayed {
        std::int64_t Runs = 0;
        std::uint64_t Seed = 0;
    };
    TPlayed Played;
    std::unique_ptr<TBudgetSimulation> Simulation;
    std::optional<TBudgetSimulationResult> Finished;
};
