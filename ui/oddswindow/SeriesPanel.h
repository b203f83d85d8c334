#pragma once

#include "odds/OddsReport.h"
#include "series/ClimbSeries.h"
#include "ui/oddswindow/SeriesControls.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QTableWidget;

// A series of simulated climbs: how many runs, the buttons that start and
// cancel it, its progress and the time left (at the pace of the work done),
// and its mean and quantiles beside the exact ones. The series
// plays on worker threads; the panel watches it from the window's event
// loop. A cancelled series gives no figures: the runs a cancel cuts short
// are the long ones, and those that finished would look too lucky.
class TSeriesPanel final : public QWidget {
    Q_OBJECT
public:
    // The table's rows, in order, and its two columns.
    enum TRow { srMean, srP50, srP90, srP99, srRowCount };
    enum TColumn { scExact, scSeries, scColumnCount };

    explicit TSeriesPanel(QWidget* Parent);
    ~TSeriesPanel() override;

    // The exact figures of the climb the next series plays; the last
    // series' figures, which were for another one, go.
    void ShowExact(const TOddsReport& Exact);
    // No climb to play: its exact figures read "—" and no series starts.
    void ShowNoClimb();
    void Start(TSeriesSettings Settings);
    // At once: the workers stop within a fraction of a millisecond, and no
    // figures come.
    void Stop();

    bool Running() const { return Series != nullptr; }
    // The last series to finish or to be cancelled, for the climb shown.
    const std::optional<TSeriesResult>& Last() const { return Finished; }

    // The runs field, its note, the start and cancel buttons and the progress.
    TSeriesControls* const Controls;
    QLabel* const TimeLeft;
    QTableWidget* const Table;
    // Copies the selected cells (Ctrl+C, the right-click menu).
    QAction* const CopyAction;
    QLabel* const Status;

signals:
    // The start button was pressed while the field holds a valid count.
    void StartAsked(std::int64_t Runs);
    // A series has finished or been cancelled; Last() has what it found.
    void Ended();

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void ShowControls();
    void FillTable();
    void Watch();
    void End();

    std::optional<TOddsReport> Exact;
    std::unique_ptr<TClimbSeries> Series;
    std::optional<TSeriesResult> Finished;
};
