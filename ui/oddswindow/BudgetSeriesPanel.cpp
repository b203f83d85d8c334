/*
 * Plays the best plan of the answer shown many times over and sets the share of runs that reached
 * the end beside the plan's computed chance. ShowPlan supplies the plan and its prices, Start
 * launches the simulation, and the controls' ticks call Watch, which passes to End once it has
 * finished. End reads the plan from Shown again, so a change of plan must first drop the series
 * under way, as ShowPlan and ClearPlan do.
 */
#include "ui/oddswindow/BudgetSeriesPanel.h"

#include "series/ClimbSeries.h"
#include "ui/controls/DigitEdit.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/BudgetPanel.h"
#include "ui/oddswindow/OddsTexts.h"
#include "ui/oddswindow/SeriesControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int RunsFieldWidth = 80;
constexpr int ButtonTextRoom = 16;
constexpr int ResultLines = 2;
// The spread named beside the share: two standard deviations of a share of
// that many runs, within which 95 % of such series fall.
constexpr double SpreadDeviations = 2;

} // namespace

TBudgetSeriesPanel::TBudgetSeriesPanel(std::optional<std::uint64_t> FixedSeed, QWidget* Parent)
    : QWidget(Parent), Controls(new TSeriesControls(this, "Проверить серией", {})),
      Result(new QLabel(this)), FixedSeed(FixedSeed) {
    setFont(WindowFont());
    Controls->RunsEdit->setFixedWidth(RunsFieldWidth);
    // Its caption whole, whatever the layout would give it.
    Controls->StartButton->setMinimumWidth(Controls->StartButton->sizeHint().width() +
                                           ButtonTextRoom);
    // Lifts any width limits on the note, which here has a line of the column to itself and may
    // use its whole width.
    Controls->RunsNote->setMinimumWidth(0);
    Controls->RunsNote->setMaximumWidth(QWIDGETSIZE_MAX);
    Result->setWordWrap(true);
    // Room for the two lines of a series' share from the start, so that the
    // page is laid out for them before they come.
    Result->setMinimumHeight(ResultLines * fontMetrics().lineSpacing());
    Result->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* Buttons = new QHBoxLayout;
    // Its field's name; no underlined letter, which the series' own field has.
    auto* RunsLabel = new QLabel(QStringOf("прогонов"), this);
    RunsLabel->setBuddy(Controls->RunsEdit);
    Buttons->addWidget(RunsLabel);
    Buttons->addWidget(Controls->RunsEdit);
    Buttons->addWidget(Controls->StartButton);
    Buttons->addWidget(Controls->CancelButton);
    Buttons->addStretch(1);
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(8, 2, 8, 4);
    Column->addLayout(Buttons);
    Column->addWidget(Controls->RunsNote);
    // A line of its own, so that the controls above keep their place while
    // it is hidden and the page can be narrow.
    Column->addWidget(Controls->Progress);
    Column->addWidget(Result);

    connect(Controls->RunsEdit, &QLineEdit::textChanged, this, &TBudgetSeriesPanel::ShowControls);
    connect(Controls, &TSeriesControls::StartAsked, this, &TBudgetSeriesPanel::Start);
    // Only asks for the stop and keeps the simulation. A later tick finds it finished, and End
    // then reports how many runs were completed.
    connect(Controls, &TSeriesControls::CancelAsked, this, [this] {
        if (Simulation)
            Simulation->Cancel();
    });
    connect(Controls, &TSeriesControls::Tick, this, &TBudgetSeriesPanel::Watch);
    ShowControls();
}

TBudgetSeriesPanel::~TBudgetSeriesPanel() = default;

// The series is dropped while Shown still holds the plan it was playing. If that left the notice
// of a stopped series, the text is not cleared: DropSaid keeps it through further calls of
// ShowPlan and ClearPlan, until the next Start.
void TBudgetSeriesPanel::ShowPlan(std::shared_ptr<const TBudgetAnswer> Answer,
                                  const TRefinePrices& Prices) {
    DropSeries();
    Shown = std::move(Answer);
    ShownPrices = Prices;
    Finished.reset();
    if (!DropSaid)
        Result->clear();
    ShowControls();
}

void TBudgetSeriesPanel::ClearPlan() {
    DropSeries();
    Shown.reset();
    Finished.reset();
    if (!DropSaid)
        Result->clear();
    ShowControls();
}

// Does nothing without a series, so the notice appears only when one was really cut short. It is
// written after Stop and replaces the line saying that the series is running.
void TBudgetSeriesPanel::DropSeries() {
    if (!Simulation)
        return;
    Stop();
    DropSaid = true;
    Result->setText(QStringOf("Серия остановлена: стратегия сменилась вместе с бюджетом, "
                              "ценами или уровнями. Запустите её снова."));
}

// Gives the series up without a result: Finished is not filled and Ended is not emitted, unlike in
// End.
void TBudgetSeriesPanel::Stop() {
    if (!Simulation)
        return;
    Controls->Finish();
    Simulation.reset();
    ShowControls();
}

void TBudgetSeriesPanel::Start(std::int64_t Runs) {
    if (!Shown || Simulation)
        return;
    DropSaid = false;
    // The seed is kept with the number of runs, because End names it beside the result. A fixed
    // seed serves every series of this panel; otherwise each start takes one from the clock.
    Played = {Runs, FixedSeed ? *FixedSeed : TClimbSeries::SeedFromClock()};
    Finished.reset();
    Simulation = std::make_unique<TBudgetSimulation>(TBudgetSimulationSettings{
        Shown->Best, ShownPrices, Runs, Played.Seed, TClimbSeries::DefaultThreads()});
    Controls->Follow();
    Result->setText(QStringOf("Серия идёт: ") + oddstext::Counted(Runs, oddstext::RunsWord));
    ShowControls();
}

void TBudgetSeriesPanel::Watch() {
    if (!Simulation)
        return;
    if (Simulation->Finished()) {
        End();
        return;
    }
    // Both counts are made double before dividing, so that 250 runs of 1000 give 0.25 and not a
    // whole number.
    Controls->SetProgress(double(Simulation->Progress().RunsFinished) / double(Played.Runs));
}

// Called once the simulation has finished, so Wait only collects the result. That is stored before
// the simulation is let go, and Ended is emitted last, when text and controls are up to date.
void TBudgetSeriesPanel::End() {
    Controls->Finish();
    Finished = Simulation->Wait();
    Simulation.reset();
    const TBudgetSimulationResult& Runs = *Finished;
    if (Runs.Cancelled) {
        Result->setText(QStringOf("Серия отменена: завершено ") +
                        oddstext::Count(Runs.RunsFinished) + QStringOf(" из ") +
                        oddstext::Counted(Played.Runs, oddstext::OutOfRunsWord) + QStringOf("."));
    } else {
        // Still the plan that was played, since a change of plan would have dropped the series
        // before it got here.
        const TBudgetPlan& Plan = Shown->Best;
        const double Exact = Plan.Chance;
        // A share of runs is a count: all of them is all of them.
        const TChanceKind AllReached =
            Runs.Reached == Runs.RunsFinished ? TChanceKind::Certain : TChanceKind::Exact;
        // Worked from the plan's chance, not from the share the runs gave. For a chance of 0.5 and
        // 10 000 runs the root is 0.005, so the spread is 0.01, one percentage point either way;
        // four times the runs would halve it.
        const double Spread =
            SpreadDeviations * std::sqrt(Exact * (1 - Exact) / double(Runs.RunsFinished));
        Result->setText(
            QStringOf("Серия по лучшей стратегии: до +") + QString::number(Plan.EndLevel) +
            QStringOf(" дошли ") + BudgetChanceText(Runs.Chance(), AllReached) + QStringOf(" из ") +
            oddstext::Counted(Runs.RunsFinished, oddstext::OutOfRunsWord) + QStringOf(" (точно ") +
            BudgetChanceText(Exact, BestChanceKind(Plan, ShownPrices)) +
            QStringOf(", разброс такой серии ±") + BudgetChanceText(Spread) +
            QStringOf("), зерно ") + QString::number(Played.Seed));
    }
    ShowControls();
    emit Ended();
}

// Also runs at each change of the runs field, so the note takes up a line only while it has
// something to say.
void TBudgetSeriesPanel::ShowControls() {
    Controls->Show(Simulation != nullptr, Shown != nullptr);
    Controls->RunsNote->setVisible(!Controls->RunsNote->text().isEmpty());
}
