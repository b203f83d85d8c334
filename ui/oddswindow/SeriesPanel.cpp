/*
 * Plays one simulated series at a time and sets its figures beside the exact ones. A non-null
 * Series marks one under way, while Exact and Finished hold what the table's two columns show. The
 * start button only emits StartAsked; Start, given the settings, creates the series and sets the
 * timer in Controls going. Each tick reaches Watch, which moves the progress on until the series
 * is finished, and End then stores the result, drops the series and emits Ended.
 */
#include "ui/oddswindow/SeriesPanel.h"

#include "ui/controls/CopyableCells.h"
#include "ui/controls/DigitEdit.h"
#include "ui/controls/PlacedControls.h"
#include "ui/controls/PlacedTable.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/ModesTable.h"
#include "ui/oddswindow/OddsTexts.h"
#include "ui/oddswindow/SeriesControls.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr QPoint RunsLabelPlace{8, 10};
constexpr QRect ProgressArea{398, 6, 270, 21};
constexpr TSeriesControlPlaces ControlPlaces{.RunsField = {70, 6, 80, 21},
                                             .RunsNote = {8, 31},
                                             .RunsNoteWidth = 150,
                                             .Start = {160, 4, 130, 25},
                                             .Cancel = {296, 4, 92, 25},
                                             .Progress = ProgressArea};
constexpr QPoint TimeLeftPlace{398, 31};
// The table and the status line below it are as wide as the panel, less
// the margin at the left.
constexpr QRect TableArea{8, 50, 660, 116};
constexpr QPoint StatusPlace{8, 174};
// The width is the table's left margin plus its width, 8 + 660.
constexpr QSize PanelSize{668, 198};

constexpr const char* NoFigure = "—";
// Until the end is there, the bar stops short of full: the work left is only
// an expected one.
constexpr double MostProgressBeforeEnd = 0.99;

// Indexed by TRow, so the texts must keep the order of that enum.
constexpr const char* RowLabels[TSeriesPanel::srRowCount] = {"Попыток в среднем", "P50 (5 из 10)",
                                                             "P90 (9 из 10)", "P99 (99 из 100)"};
constexpr const char* ColumnHeadings[TSeriesPanel::scColumnCount] = {"точно", "серия"};

// "осталось ≈ 2 мин 5 с", "осталось ≈ 40 с", "осталось меньше секунды".
QString TimeLeftText(double Seconds) {
    if (Seconds < 1)
        return QStringOf("осталось меньше секунды");
    // Rounded before it is split, so 59.6 seconds read as 1 min 0 s and not as 60 s. 3725 seconds
    // split into 1 h, 62 % 60 = 2 min and 5 s.
    const auto Whole = std::int64_t(std::llround(Seconds));
    const std::int64_t Hours = Whole / 3600;
    const std::int64_t Minutes = Whole / 60 % 60;
    const std::int64_t Rest = Whole % 60;
    QString Out = QStringOf("осталось ≈ ");
    if (Hours > 0)
        Out += oddstext::Count(Hours) + QStringOf(" ч ");
    // Zero minutes are still written after hours: 3605 seconds read as 1 h 0 min 5 s.
    if (Hours > 0 || Minutes > 0)
        Out += QString::number(Minutes) + QStringOf(" мин ");
    return Out + QString::number(Rest) + QStringOf(" с");
}

} // namespace

// Members are built in the order the header declares them, so Table already exists when
// LetCopyCells takes it.
TSeriesPanel::TSeriesPanel(QWidget* Parent)
    : QWidget(Parent), Controls(new TSeriesControls(this, "Запустить серию", ControlPlaces)),
      TimeLeft(PlacedLabel(this, TimeLeftPlace, "")),
      Table(PlacedTable(this, TableArea, srRowCount, scColumnCount, TModesTable::RowLabelWidth)),
      CopyAction(LetCopyCells(Table)), Status(PlacedLabel(this, StatusPlace, "")) {
    setMinimumWidth(PanelSize.width());
    setFixedHeight(PanelSize.height());
    // Sized to their texts in the window's font.
    setFont(WindowFont());
    QLabel* RunsLabel = PlacedLabel(this, RunsLabelPlace, "&прогонов");
    RunsLabel->setBuddy(Controls->RunsEdit);
    RunsLabel->adjustSize();
    // The label is placed empty, so its width comes from the progress bar above it, leaving room
    // for the texts set later.
    TimeLeft->resize(ProgressArea.width(), TimeLeft->sizeHint().height());
    Table->setAccessibleName(QStringOf("Серия: точные числа и числа серии"));
    Status->resize(TableArea.width(), Status->sizeHint().height());

    for (int Row = 0; Row < srRowCount; ++Row)
        Table->setVerticalHeaderItem(Row, new QTableWidgetItem(QStringOf(RowLabels[Row])));
    for (int Column = 0; Column < scColumnCount; ++Column)
        Table->setHorizontalHeaderItem(Column,
                                       new QTableWidgetItem(QStringOf(ColumnHeadings[Column])));

    // Each edit of the count refreshes the note beside the field and whether the start button can
    // be pressed.
    connect(Controls->RunsEdit, &QLineEdit::textChanged, this, &TSeriesPanel::ShowControls);
    connect(Controls, &TSeriesControls::StartAsked, this, [this](std::int64_t Runs) {
        if (Exact && !Series)
            emit StartAsked(Runs);
    });
    // This only asks the series to stop. It stays in place until a later tick finds it finished,
    // and End then reports how many runs were completed.
    connect(Controls, &TSeriesControls::CancelAsked, this, [this] {
        if (Series)
            Series->Cancel();
    });
    connect(Controls, &TSeriesControls::Tick, this, &TSeriesPanel::Watch);
    ShowControls();
}

TSeriesPanel::~TSeriesPanel() = default;

// Width beyond the minimum goes to the table and the status line: a panel 900 pixels wide gives
// them 892 each.
void TSeriesPanel::resizeEvent(QResizeEvent*) {
    const int Wide = width() - TableArea.left();
    Table->setGeometry(TableArea.left(), TableArea.top(), Wide, TableArea.height());
    Status->resize(Wide, Status->height());
}

void TSeriesPanel::ShowExact(const TOddsReport& Report) {
    Exact = Report;
    // Cleared before FillTable, so the series column goes blank along with the change of climb. A
    // series under way is not stopped here and keeps its status line.
    Finished.reset();
    FillTable();
    if (!Series)
        Status->clear();
    ShowControls();
}

void TSeriesPanel::ShowNoClimb() {
    Exact.reset();
    Finished.reset();
    FillTable();
    if (!Series)
        Status->clear();
    ShowControls();
}

void TSeriesPanel::Start(TSeriesSettings Settings) {
    if (Series)
        return;
    Finished.reset();
    FillTable();
    Series = std::make_unique<TClimbSeries>(std::move(Settings));
    Controls->Follow();
    TimeLeft->setText(QStringOf("оценка времени…"));
    // Settings has been moved into the series, so the counts are read back from there.
    Status->setText(
        QStringOf("Серия идёт: ") + oddstext::Counted(Series->Settings().Runs, oddstext::RunsWord) +
        QStringOf(", ") + oddstext::Counted(Series->Settings().Threads, oddstext::ThreadsWord));
    ShowControls();
}

// Unlike the cancel button, this drops the series without going through End, so no result is
// stored and Ended is not emitted.
void TSeriesPanel::Stop() {
    if (!Series)
        return;
    Series->Cancel();
    Controls->Finish();
    Series.reset();
}

void TSeriesPanel::ShowControls() {
    Controls->Show(Series != nullptr, Exact.has_value());
}

// Rewrites both columns from Exact and Finished, so it has to follow any change to either. Each
// cell must already hold an item, as none are created here.
void TSeriesPanel::FillTable() {
    if (Exact) {
        Table->item(srMean, scExact)->setText(oddstext::Real(double(Exact->Mean), 2));
        Table->item(srP50, scExact)->setText(oddstext::Count(Exact->Quantiles[P50Index].Attempts));
        Table->item(srP90, scExact)->setText(oddstext::Count(Exact->Quantiles[P90Index].Attempts));
        Table->item(srP99, scExact)->setText(oddstext::Count(Exact->Quantiles[P99Index].Attempts));
    } else {
        for (int Row = 0; Row < srRowCount; ++Row)
            Table->item(Row, scExact)->setText(QStringOf(NoFigure));
    }
    // A cancelled result is kept in Finished but leaves its column blank.
    const bool Figures = Finished && !Finished->Cancelled;
    Table->item(srMean, scSeries)
        ->setText(Figures ? oddstext::Real(double(Finished->Mean), 2) : QString());
    Table->item(srP50, scSeries)->setText(Figures ? oddstext::Count(Finished->P50) : QString());
    Table->item(srP90, scSeries)->setText(Figures ? oddstext::Count(Finished->P90) : QString());
    Table->item(srP99, scSeries)->setText(Figures ? oddstext::Count(Finished->P99) : QString());
}

void TSeriesPanel::Watch() {
    if (!Series)
        return;
    if (Series->Finished()) {
        // End destroys the series, so nothing after it in this call may use the pointer.
        End();
        return;
    }
    // The time left needs some work and some time on record; until then the text set by Start
    // stays, and the division by Share is never by zero. A quarter done in 10 seconds gives 10 *
    // 0.75 / 0.25 = 30 seconds left.
    const TSeriesProgress Now = Series->Progress();
    // With 1000 steps to the bar, a share of 0.995 is held at step 990.
    Controls->SetProgress(std::min(Now.Share, MostProgressBeforeEnd));
    // The work left goes at the pace of the work done.
    if (Now.Share > 0 && Now.Seconds > 0)
        TimeLeft->setText(TimeLeftText(Now.Seconds * (1 - Now.Share) / Now.Share));
}

void TSeriesPanel::End() {
    Controls->Finish();
    Finished = Series->Wait();
    // The count and the seed are copied out for the status text, since the reset below destroys
    // the settings with the series.
    const std::int64_t Asked = Series->Settings().Runs;
    const std::uint64_t Seed = Series->Settings().Seed;
    Series.reset();
    // The chart has its own bins; a million runs need not stay around.
    Finished->RunAttempts.clear();
    // Clearing alone keeps the vector's capacity; this asks for the memory back. Whoever reads
    // Last() finds RunAttempts empty.
    Finished->RunAttempts.shrink_to_fit();
    TimeLeft->clear();
    if (Finished->Cancelled)
        Status->setText(QStringOf("Серия отменена: завершено ") +
                        oddstext::Count(Finished->RunsFinished) + QStringOf(" из ") +
                        oddstext::Counted(Asked, oddstext::OutOfRunsWord) + QStringOf("."));
    else
        // The seed replays the series: refine-odds --simulate N --seed X.
        Status->setText(QStringOf("Серия: ") +
                        oddstext::Counted(Finished->RunsFinished, oddstext::RunsWord) +
                        QStringOf(", зерно ") + QString::number(Seed));
    FillTable();
    ShowControls();
    // Emitted last, when the series is gone and the result, table and buttons are up to date, so a
    // listener can read Last() or call Start at once.
    emit Ended();
}
