#include "OddsWindow.h"

#include "ClimbDistribution.h"
#include "DigitEdit.h"
#include "EnterPressesButton.h"
#include "FieldNumber.h"
#include "ModesTable.h"
#include "OddsChart.h"
#include "OddsInputs.h"
#include "OddsSettings.h"
#include "QtText.h"
#include "RunsPanel.h"
#include "SeriesPanel.h"
#include "WindowLook.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The size the window opens at where the screen has room for it.
constexpr QSize OpeningSize{1200, 648};
// The chart is still readable at this size; the window's least size is the
// panels' and this.
constexpr QSize LeastChartSize{360, 300};
constexpr QMargins ChartMargins{0, 4, 4, 4};
// The modes table stands in from the left as the other panels' contents do.
constexpr QMargins ModesRowMargins{8, 2, 0, 2};

} // namespace

TOddsWindow::TOddsWindow(const TOddsStart& Start, const TRunHistory& History, QWidget* Parent)
    : QWidget(Parent, Qt::Window), Inputs(new TOddsInputs(Start, this)),
      Modes(new TModesTable(this)), Runs(new TRunsPanel(this)), Series(new TSeriesPanel(this)),
      Chart(new TOddsChart(this)), LeftColumn(new QVBoxLayout), ModesRow(new QHBoxLayout),
      Splitter(new QSplitter(Qt::Horizontal, this)), History(History), FixedSeed(Start.SeriesSeed) {
    setObjectName(QStringLiteral("OddsWindow"));
    setWindowTitle(QStringOf("Шансы и стоимость"));
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyWindowLook(this);

    ModesRow->setContentsMargins(ModesRowMargins);
    ModesRow->addWidget(Modes);
    LeftColumn->setContentsMargins({});
    LeftColumn->setSpacing(0);
    LeftColumn->addWidget(Inputs);
    LeftColumn->addLayout(ModesRow);
    LeftColumn->addWidget(Runs, 1);
    LeftColumn->addWidget(Series);
    auto* Panels = new QWidget;
    Panels->setLayout(LeftColumn);
    auto* ChartPane = new QWidget;
    auto* ChartRoom = new QVBoxLayout(ChartPane);
    ChartRoom->setContentsMargins(ChartMargins);
    Chart->setMinimumSize(LeastChartSize);
    ChartRoom->addWidget(Chart);
    Splitter->addWidget(Panels);
    Splitter->addWidget(ChartPane);
    Splitter->setChildrenCollapsible(false);
    // Width the window gains goes to the chart.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    auto* Whole = new QHBoxLayout(this);
    Whole->setContentsMargins({});
    Whole->addWidget(Splitter);
    // Known before the window is shown, for its placement.
    setMinimumSize(minimumSizeHint());
    resize(OpeningSize.expandedTo(minimumSize()));

    connect(Inputs, &TOddsInputs::Edited, this, &TOddsWindow::Recompute);
    connect(Inputs, &TOddsInputs::ModeChosen, this, &TOddsWindow::ShowChartMode);
    connect(Series, &TSeriesPanel::StartAsked, this, &TOddsWindow::StartSeries);
    connect(Series, &TSeriesPanel::Ended, this, &TOddsWindow::EndSeries);
    LetEnterPressButtons(this);

    Recompute();
}

TOddsWindow::~TOddsWindow() = default;

TRefineMode TOddsWindow::ChartMode() const {
    return Inputs->Mode();
}

bool TOddsWindow::SeriesRunning() const {
    return Series->Running();
}

const std::optional<TSeriesResult>& TOddsWindow::LastSeries() const {
    return Series->Last();
}

void TOddsWindow::Recompute() {
    const TOddsInputs::TEachValue Each = Inputs->ReadEach();
    if (!Each.Levels) {
        // No figure of another climb stays under a level marked wrong.
        ShownClimb.reset();
        Modes->ShowNone();
        Chart->ShowNoClimb();
        Series->ShowNoClimb();
        Runs->ShowNoClimb();
        return;
    }
    const auto [Start, End] = *Each.Levels;
    const bool SameClimb =
        ShownClimb && ShownClimb->StartLevel == Start && ShownClimb->EndLevel == End;
    // Within a budget of floor(budget / price) attempts; any number of them
    // at a price of 0. Where the price is not known, the costs are reckoned
    // at 0 and the table leaves them out.
    std::optional<std::int64_t> Within;
    if (Each.Price && Each.Budget && *Each.Price > 0)
        Within = *Each.Budget / *Each.Price;
    for (TRefineMode Mode : AllModes)
        Reports[Mode] = MakeOddsReport({Mode, Start, End}, Each.Price.value_or(0), Within);
    ShownClimb = Reports[ChartMode()].Climb;
    Modes->Show(Reports, Each.Price.has_value(), Each.Budget.has_value());
    if (!SameClimb)
        ShowChartMode();
}

void TOddsWindow::ShowChartMode() {
    if (!ShownClimb)
        return;
    const TOddsReport& Shown = Report(ChartMode());
    Chart->ShowClimb(Shown);
    Series->ShowExact(Shown);
    ShowRuns();
}

void TOddsWindow::RememberBetweenStarts(bool PriceChosen, bool ModeChosen) {
    const TOddsSettings Kept = TOddsSettings::Load();
    if (Kept.PriceText && !PriceChosen)
        Inputs->PriceEdit->setText(*Kept.PriceText);
    if (Kept.BudgetText)
        Inputs->BudgetEdit->setText(*Kept.BudgetText);
    if (Kept.RunsText)
        Series->RunsEdit->setText(*Kept.RunsText);
    if (Kept.ChartMode && !ModeChosen)
        Inputs->ModeChoice->setCurrentIndex(int(*Kept.ChartMode));
    KeptPlace = Kept.Place;
    Remembers = true;
}

void TOddsWindow::PlaceBeside(const QWidget* Anchor) {
    if (KeptPlace) {
        const QSize Client = KeptPlace->size().expandedTo(minimumSize());
        if (WhollyOnAScreen(QRect(KeptPlace->topLeft(), Client + FrameExtra(Anchor)))) {
            PutAt(this, KeptPlace->topLeft(), Client);
            return;
        }
    }
    PutBeside(this, Anchor, OpeningSize);
}

void TOddsWindow::Remember() const {
    const TOddsInputs::TEachValue Each = Inputs->ReadEach();
    TOddsSettings Kept;
    // A field that holds no valid value leaves the one kept before.
    if (Each.Price)
        Kept.PriceText = Inputs->PriceEdit->text();
    if (Each.Budget)
        Kept.BudgetText = Inputs->BudgetEdit->text();
    std::int64_t Runs = 0;
    if (ReadFieldCount(Series->RunsEdit, Runs) == TNumberReading::Number)
        Kept.RunsText = Series->RunsEdit->text();
    Kept.ChartMode = ChartMode();
    Kept.Place = QRect(frameGeometry().topLeft(), size());
    Kept.Save();
}

void TOddsWindow::TakeMainFields(const TOddsStart& Fields) {
    Inputs->TakeMainFields(Fields.StartText, Fields.EndText, Fields.PriceText);
}

void TOddsWindow::RunsChanged() {
    ShowRuns();
}

void TOddsWindow::ShowRuns() {
    if (!ShownClimb)
        return;
    const TClimbChain& Climb = Report(ChartMode()).Climb;
    const std::vector<TRunRecord> Matching =
        History.Matching(ChartMode(), Climb.StartLevel, Climb.EndLevel);
    Runs->Show(Matching, TClimbDistribution(Climb));
    std::vector<std::int64_t> Attempts;
    Attempts.reserve(Matching.size());
    for (const TRunRecord& Run : Matching)
        Attempts.push_back(Run.Attempts);
    Chart->ShowRuns(Attempts);
}

void TOddsWindow::StartSeries(std::int64_t RunsAsked) {
    Chart->ClearSeries();
    Series->Start({Report(ChartMode()).Climb, RunsAsked,
                   FixedSeed ? *FixedSeed : TClimbSeries::SeedFromClock(),
                   TClimbSeries::DefaultThreads(), Chart->HistogramEdges()});
    Inputs->LockClimb(true, Series->CancelButton);
}

void TOddsWindow::EndSeries() {
    if (!Series->Last()->Cancelled)
        Chart->ShowSeries(*Series->Last());
    Inputs->LockClimb(false, nullptr);
    emit SeriesEnded();
}

void TOddsWindow::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TOddsWindow::closeEvent(QCloseEvent* Event) {
    Series->Stop();
    if (Remembers)
        Remember();
    QWidget::closeEvent(Event);
}
