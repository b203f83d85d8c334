#include "OddsWindow.h"

#include "ClimbDistribution.h"
#include "EnterPressesButton.h"
#include "ModesTable.h"
#include "OddsChart.h"
#include "OddsInputs.h"
#include "QtText.h"
#include "RunsPanel.h"
#include "SeriesPanel.h"
#include "WindowFlags.h"
#include "WindowLook.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

constexpr QSize ClientSize{1200, 648};
constexpr QRect InputsArea{0, 0, 668, 70};
constexpr QRect ModesArea{8, 72, 660, 228};
constexpr QRect RunsArea{0, 304, 668, 140};
constexpr QRect SeriesArea{0, 450, 668, 198};
constexpr QRect ChartArea{676, 4, 520, 640};

template <typename Panel>
Panel* Placed(Panel* Made, const QRect& Area) {
    Made->setGeometry(Area);
    return Made;
}

} // namespace

TOddsWindow::TOddsWindow(const TOddsStart& Start, const TRunHistory& History, QWidget* Parent)
    : QWidget(Parent, FixedBorderFlags(Qt::Window, TTitleButtons::MinimiseAndClose)),
      Inputs(Placed(new TOddsInputs(Start, this), InputsArea)),
      Modes(Placed(new TModesTable(this), ModesArea)), Runs(Placed(new TRunsPanel(this), RunsArea)),
      Series(Placed(new TSeriesPanel(this), SeriesArea)),
      Chart(Placed(new TOddsChart(this), ChartArea)), History(History),
      FixedSeed(Start.SeriesSeed) {
    setObjectName(QStringLiteral("OddsWindow"));
    setWindowTitle(QStringOf("Шансы и стоимость"));
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyWindowLook(this);
    setFixedSize(ClientSize);

    connect(Inputs, &TOddsInputs::Edited, this, &TOddsWindow::Recompute);
    connect(Inputs, &TOddsInputs::ModeChosen, this, &TOddsWindow::ShowChartMode);
    connect(Series, &TSeriesPanel::StartAsked, this, &TOddsWindow::StartSeries);
    connect(Series, &TSeriesPanel::Ended, this, &TOddsWindow::EndSeries);
    LetEnterPressButtons(this);

    Recompute();
    CentreOnDesktop(this);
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
    const std::optional<TOddsInputs::TValues> Values = Inputs->Read();
    if (!Values)
        return; // the last valid figures stay
    const bool SameClimb = ShownClimb && ShownClimb->StartLevel == Values->StartLevel &&
                           ShownClimb->EndLevel == Values->EndLevel;
    // Within a budget of floor(budget / price) attempts; any number of them
    // at a price of 0.
    std::optional<std::int64_t> Within;
    if (Values->Price > 0)
        Within = Values->Budget / Values->Price;
    for (TRefineMode Mode : AllModes)
        Reports[Mode] =
            MakeOddsReport({Mode, Values->StartLevel, Values->EndLevel}, Values->Price, Within);
    ShownClimb = Reports[ChartMode()].Climb;
    Modes->Show(Reports);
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

void TOddsWindow::closeEvent(QCloseEvent* Event) {
    Series->Stop();
    QWidget::closeEvent(Event);
}
