#pragma once

#include "ClimbSeries.h"
#include "OddsReport.h"
#include "OddsStart.h"
#include "RunHistory.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QHBoxLayout;
class QSplitter;
class QVBoxLayout;
class TModesTable;
class TOddsChart;
class TOddsInputs;
class TRunsPanel;
class TSeriesPanel;

// "Шансы и стоимость": the exact odds of a climb in all four modes side by
// side, the distribution of the chosen mode as a chart, the session's own
// runs set against it, and series of simulated runs on worker threads. It
// only reads the main window's runs: its fields, logs and draw source stay
// untouched. Not modal; it goes away when closed, and a series under way
// stops with it. Each part is a panel of its own; the window hands the
// figures from one to the next. The panels stand in a column at the left,
// the chart at the right takes the room the window is given beyond them,
// and a splitter between the two shares the width out anew.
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

    TRefineMode ChartMode() const;
    // The figures shown, solved for the last valid inputs.
    const TOddsReport& Report(TRefineMode Mode) const { return Reports[std::size_t(Mode)]; }
    bool SeriesRunning() const;
    // The last series to finish or to be cancelled.
    const std::optional<TSeriesResult>& LastSeries() const;

    TOddsInputs* const Inputs;
    TModesTable* const Modes;
    TRunsPanel* const Runs;
    TSeriesPanel* const Series;
    TOddsChart* const Chart;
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
    void Recompute();
    void ShowChartMode();
    void ShowRuns();
    void StartSeries(std::int64_t RunsAsked);
    void EndSeries();
    void Remember() const;

    const TRunHistory& History;
    const std::optional<std::uint64_t> FixedSeed;
    // The climb the figures are for, once the inputs have been valid.
    std::optional<TClimbChain> ShownClimb;
    std::array<TOddsReport, AllModes.size()> Reports;
    bool Remembers = false;
    std::optional<QRect> KeptPlace;
};
