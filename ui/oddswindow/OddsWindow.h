#pragma once

#include "ClimbSeries.h"
#include "OddsReport.h"
#include "RunHistory.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TDigitEdit;
class TOddsChart;
class TUpDown;

// What the odds window starts from: the main window's fields as they read
// when it opens, and the mode its chart and series show first.
struct TOddsStart {
    QString StartText;
    QString EndText;
    QString PriceText;
    TRefineMode Mode = rmHeavenlyStone;
    // A fixed seed for every series instead of one from the clock.
    std::optional<std::uint64_t> SeriesSeed;
};

// "Шансы и стоимость": the exact odds of a climb in all four modes side by
// side, the distribution of the chosen mode as a chart, the session's own
// runs set against it, and series of simulated runs on worker threads. It
// only reads the main window's runs: its fields, logs and draw source stay
// untouched. Not modal; it goes away when closed, and a series under way
// stops with it.
class TOddsWindow final : public QWidget {
    Q_OBJECT
public:
    TOddsWindow(const TOddsStart& Start, const TRunHistory& Runs, QWidget* Parent = nullptr);
    ~TOddsWindow() override;

    // The main window has added a run.
    void RunsChanged();

    TRefineMode ChartMode() const;
    // The figures shown, solved for the last valid inputs.
    const TOddsReport& Report(TRefineMode Mode) const { return Reports[std::size_t(Mode)]; }
    bool SeriesRunning() const { return Series != nullptr; }
    // The last series to finish or to be cancelled.
    const std::optional<TSeriesResult>& LastSeries() const { return Finished; }

    TDigitEdit* const StartLevelEdit;
    TUpDown* const StartLevelArrows;
    TDigitEdit* const EndLevelEdit;
    TUpDown* const EndLevelArrows;
    TDigitEdit* const PriceEdit;
    TDigitEdit* const BudgetEdit;
    QLabel* const StartLevelNote;
    QLabel* const EndLevelNote;
    QLabel* const PriceNote;
    QLabel* const BudgetNote;
    QComboBox* const ModeChoice;
    QTableWidget* const OddsTable;
    QListWidget* const RunsList;
    TDigitEdit* const SeriesRunsEdit;
    QLabel* const SeriesRunsNote;
    QPushButton* const StartSeriesButton;
    QPushButton* const CancelSeriesButton;
    QProgressBar* const SeriesProgress;
    QLabel* const TimeLeftLabel;
    QTableWidget* const SeriesTable;
    QLabel* const SeriesStatus;
    TOddsChart* const Chart;

    // Table rows, in order.
    enum TOddsRow {
        orMeanAttempts,
        orP50Attempts,
        orP90Attempts,
        orP99Attempts,
        orMeanMirageCost,
        orP50MirageCost,
        orP90MirageCost,
        orMeanStoneCost,
        orChanceWithinBudget,
        orRowCount
    };

signals:
    void SeriesEnded();

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    struct TInputs {
        int StartLevel = 0;
        int EndLevel = 1;
        std::int32_t Price = 0;
        std::int64_t Budget = 0;
    };

    void Recompute();
    std::optional<TInputs> ReadInputs();
    void FillTable(const TInputs& Inputs);
    void ShowChartMode();
    void ShowRuns();
    void FillSeriesTable();
    void StartSeries();
    void CancelSeries();
    void WatchSeries();
    void EndSeries();
    void SetSeriesControls(bool Running);
    TClimbChain ChartClimb() const;

    const TRunHistory& History;
    const std::optional<std::uint64_t> FixedSeed;
    std::optional<TInputs> Shown; // the inputs the figures are for
    std::array<TOddsReport, 4> Reports;
    std::unique_ptr<TClimbSeries> Series;
    std::optional<TSeriesResult> Finished;
    std::uint64_t SeriesSeed = 0;
    QTimer SeriesWatch;
};
