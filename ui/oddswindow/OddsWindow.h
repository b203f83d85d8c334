#pragma once

#include "odds/OddsReport.h"
#include "plans/PlanReport.h"
#include "run/RunHistory.h"
#include "series/ClimbSeries.h"
#include "ui/oddswindow/OddsSettings.h"
#include "ui/oddswindow/OddsStart.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QHBoxLayout;
class QSplitter;
class QTabWidget;
class QVBoxLayout;
class TBudgetMap;
class TBudgetPanel;
class TBudgetSeriesPanel;
class TFrontierTable;
class TItemRulePanel;
class TModesTable;
class TMoneyGoalPanel;
class TOddsChart;
class TOddsInputs;
class TPlanPanel;
class TRunsPanel;
class TSeriesPanel;
class TStonePriceRow;

// "Шансы и стоимость": the exact odds of a climb in all four modes side by
// side, the distribution of the chosen mode as a chart, the session's own
// runs set against it, and series of simulated runs on worker threads; with
// a stone price, the plan of least mean cost that picks the stone level by
// level, the plans cheapest at other stone prices, and the best chance
// within the budget with how to spend it. It only reads the main window's
// runs: its fields, logs and draw source stay untouched. Not modal; it goes
// away when closed, and what runs on worker threads stops with it. Each
// part is a panel of its own; the window hands the figures from one to the
// next. The panels stand in a column at the left; at the right, tabs hold
// the chart, the plans and the budget, and take the room the window is
// given beyond the panels; a splitter between the two shares the width out
// anew.
class TOddsWindow final : public QWidget {
    Q_OBJECT
public:
    TOddsWindow(const TOddsStart& Start, const TRunHistory& History, QWidget* Parent = nullptr);
    ~TOddsWindow() override;

    // The main window has added a run.
    void RunsChanged();
    // Its fields, its chart's mode and its place as they were when it was
    // last closed, before it is shown: the price and the mode only where the
    // main window's were not chosen in this session (the price typed, the
    // mode of a run); and kept again when it closes.
    void RememberBetweenStarts(bool PriceChosen, bool ModeChosen);
    // Sized and placed beside Anchor, the main window, on its screen, before
    // the window is shown for the first time; where it was last, if it
    // fits wholly on a screen there.
    void PlaceBeside(const QWidget* Anchor);
    // The main window's fields as they read now: its levels (unless a series
    // holds them) and its price.
    void TakeMainFields(const TOddsStart& Fields);
    // What it would keep between starts if it closed now: for a window
    // that starts from its values while this one is open.
    TOddsSettings KeptNow() const;

    TRefineMode ChartMode() const;
    // Whether the chart and the series show the cheapest plan.
    bool ChartShowsPlan() const;
    // The figures shown, solved for the last valid inputs.
    const TOddsReport& Report(TRefineMode Mode) const { return Reports[std::size_t(Mode)]; }
    // The cheapest plan at the stone price, while one is set.
    const std::optional<TPlanReport>& CheapestPlan() const { return Cheapest; }
    bool SeriesRunning() const;
    // The last series to finish or to be cancelled.
    const std::optional<TSeriesResult>& LastSeries() const;

    TOddsInputs* const Inputs;
    // Where the item stands and the rule of its failures.
    TItemRulePanel* const ItemRule;
    TModesTable* const Modes;
    TRunsPanel* const Runs;
    TSeriesPanel* const Series;
    QTabWidget* const Tabs;
    TOddsChart* const Chart;
    TPlanPanel* const Plans;
    TFrontierTable* const Frontier;
    // The budget's tab: the stone price (one value with the plans'), and two
    // pages of its own, the chance within the budget and the money a chance
    // needs.
    TStonePriceRow* const BudgetStonePrice;
    QTabWidget* const BudgetTabs;
    TBudgetPanel* const Budget;
    TBudgetMap* const Map;
    TBudgetSeriesPanel* const BudgetSeries;
    TMoneyGoalPanel* const MoneyGoal;
    // The column of panels at the left: the inputs, a row with the table of
    // the modes (a panel added to the row stands beside it), the runs and
    // the series; a panel added to the column goes below them.
    QVBoxLayout* const LeftColumn;
    QHBoxLayout* const ModesRow;
    QSplitter* const Splitter;

signals:
    void SeriesEnded();

protected:
    void closeEvent(QCloseEvent* Event) override;
    // Escape that no control takes closes the window.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    struct TFrontierClimb {
        int StartLevel = 0;
        int EndLevel = 0;
        std::optional<int> ItemLevel;
        std::int32_t MiragePrice = 0;
        bool operator==(const TFrontierClimb&) const = default;
    };

    // What the fields hold where each is valid: the figures that depend on
    // one that is not read "—" or go.
    struct TKnown {
        // The climb the figures are of: S -> E, or under the game's rule for
        // an item at +S the climb 0 -> E entered there.
        int StartLevel = 0;
        int EndLevel = 1;
        std::optional<int> ItemLevel;
        std::optional<std::int32_t> MiragePrice;
        std::optional<std::int64_t> Budget;
        bool StonePriceValid = true;
        std::optional<std::int64_t> StonePrice; // none where the field is empty
    };

    void Recompute();
    void ShowPlans(const TKnown& Known);
    void AskBudget(const TKnown& Known);
    void AskMoneyGoal(const TKnown& Known);
    void ShowBudgetAnswer();
    void ShowBudgetPending();
    // The report the chart and the series show: the chosen mode's, or the
    // cheapest plan's.
    const TOddsReport& ChartReport() const;
    void ShowChartMode();
    void ShowRuns();
    void StartSeries(std::int64_t RunsAsked);
    void EndSeries();
    void LockPlanPrices(bool Locked);
    void Remember() const;

    const TRunHistory& History;
    const std::optional<std::uint64_t> FixedSeed;
    // Whether the levels are valid, and the figures for them.
    bool Solved = false;
    // The climb the chart shows, and where its item stands.
    std::optional<TClimbChain> ShownClimb;
    int ShownItemLevel = 0;
    std::array<TOddsReport, AllModes.size()> Reports;
    std::optional<TPlanReport> Cheapest;
    TOddsReport CheapestOdds;
    std::optional<TFrontierClimb> FrontierShown;
    bool Remembers = false;
    // The kept fields are being put back: nothing is worked out until all are.
    bool Restoring = false;
    std::optional<QRect> KeptPlace;
};
