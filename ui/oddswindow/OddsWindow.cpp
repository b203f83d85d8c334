#include "OddsWindow.h"

#include "BudgetMap.h"
#include "BudgetPanel.h"
#include "BudgetSeriesPanel.h"
#include "CheapestPlan.h"
#include "ClimbDistribution.h"
#include "Colour.h"
#include "DigitEdit.h"
#include "EnterPressesButton.h"
#include "FrontierTable.h"
#include "ModesTable.h"
#include "OddsChart.h"
#include "OddsInputs.h"
#include "PlanFrontier.h"
#include "PlanPanel.h"
#include "QtColour.h"
#include "QtText.h"
#include "RunsPanel.h"
#include "SeriesPanel.h"
#include "WindowLook.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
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

// The most money the budget's plan is solved for, as the odds tool takes it.
constexpr std::int64_t MaxSolvedBudget = 1'000'000'000'000'000'000;

// The tabs in the window's colours: a palette does not reach them. Only the
// bar has the style sheet, which would keep the window's palette from the
// pages.
QString TabBarStyleSheet() {
    return QStringLiteral("QTabBar::tab { background: %2; color: white; border: 1px solid %3;"
                          " padding: 3px 10px; }"
                          " QTabBar::tab:selected { background: %1; border-bottom-color: %1; }")
        .arg(QColorOf(clWindowBackground).name(), QColorOf(clEditBackground).name(),
             LineColour().name());
}

QWidget* Page(QWidget* Top, QWidget* Middle, QWidget* Bottom = nullptr) {
    auto* Made = new QWidget;
    auto* Column = new QVBoxLayout(Made);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    Column->addWidget(Top);
    Column->addWidget(Middle, 1);
    if (Bottom)
        Column->addWidget(Bottom);
    return Made;
}

// The chart and the series of a plan read only its climb and its attempts;
// a plan's mirages cost as a mode's do, its stones vary by level.
TOddsReport ChartOddsOfPlan(const TPlanReport& Plan, std::int32_t MiragePrice) {
    TOddsReport Odds;
    Odds.Climb = TClimbChain(Plan.Plan);
    Odds.Price = MiragePrice;
    Odds.Mean = Plan.Mean;
    Odds.StandardDeviation = Plan.StandardDeviation;
    Odds.MeanMirageCost = Plan.MeanMirageCost;
    Odds.MeanStoneCostRub = Plan.MeanStoneCostRub;
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Odds.Quantiles[I] = CostOfAttempts(rmNoStones, Plan.Quantiles[I], MiragePrice);
    Odds.Within = Plan.Within;
    return Odds;
}

} // namespace

TOddsWindow::TOddsWindow(const TOddsStart& Start, const TRunHistory& History, QWidget* Parent)
    : QWidget(Parent, Qt::Window), Inputs(new TOddsInputs(Start, this)),
      Modes(new TModesTable(this)), Runs(new TRunsPanel(this)), Series(new TSeriesPanel(this)),
      Tabs(new QTabWidget(this)), Chart(new TOddsChart(this)), Plans(new TPlanPanel(this)),
      Frontier(new TFrontierTable(this)), Budget(new TBudgetPanel(this)), Map(new TBudgetMap(this)),
      BudgetSeries(new TBudgetSeriesPanel(Start.SeriesSeed, this)), LeftColumn(new QVBoxLayout),
      ModesRow(new QHBoxLayout), Splitter(new QSplitter(Qt::Horizontal, this)), History(History),
      FixedSeed(Start.SeriesSeed) {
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
    // The chart, the plans and the budget in tabs: the column of panels
    // takes the height of a 1366x768 screen already, and each of them needs
    // the height of a page.
    Tabs->setObjectName(QStringLiteral("OddsTabs"));
    Tabs->tabBar()->setStyleSheet(TabBarStyleSheet());
    // No frame or base line in the desktop's colours around the pages.
    Tabs->setDocumentMode(true);
    Tabs->tabBar()->setDrawBase(false);
    Tabs->setFont(WindowFont());
    Chart->setMinimumSize(LeastChartSize);
    Tabs->addTab(Chart, QStringOf("График"));
    Tabs->addTab(Page(Plans, Frontier), QStringOf("Лучшая стратегия"));
    Tabs->addTab(Page(Budget, Map, BudgetSeries), QStringOf("Бюджет"));
    auto* ChartPane = new QWidget;
    auto* ChartRoom = new QVBoxLayout(ChartPane);
    ChartRoom->setContentsMargins(ChartMargins);
    ChartRoom->addWidget(Tabs);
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
    connect(Plans, &TPlanPanel::Edited, this, &TOddsWindow::Recompute);
    connect(Inputs, &TOddsInputs::ModeChosen, this, &TOddsWindow::ShowChartMode);
    connect(Series, &TSeriesPanel::StartAsked, this, &TOddsWindow::StartSeries);
    connect(Series, &TSeriesPanel::Ended, this, &TOddsWindow::EndSeries);
    connect(Budget, &TBudgetPanel::AnswerShown, this, &TOddsWindow::ShowBudgetAnswer);
    connect(Budget, &TBudgetPanel::Pending, this, &TOddsWindow::ShowBudgetPending);
    LetEnterPressButtons(this);

    Recompute();
}

TOddsWindow::~TOddsWindow() = default;

TRefineMode TOddsWindow::ChartMode() const {
    return Inputs->Mode();
}

bool TOddsWindow::ChartShowsPlan() const {
    return Inputs->PlanChosen() && Cheapest.has_value();
}

bool TOddsWindow::SeriesRunning() const {
    return Series->Running();
}

const std::optional<TSeriesResult>& TOddsWindow::LastSeries() const {
    return Series->Last();
}

void TOddsWindow::Recompute() {
    const TPlanPanel::TStonePrice Stone = Plans->ReadStonePrice();
    Inputs->SetStonesPriced(Stone.Price.has_value());
    const std::optional<TOddsInputs::TValues> Values = Inputs->Read();
    if (!Values || !Stone.Valid)
        return; // the last valid figures stay
    const TRefinePrices Prices =
        TRefinePrices::OneStonePrice(Values->Price, Stone.Price.value_or(0));
    for (TRefineMode Mode : AllModes) {
        // Within the attempts the budget buys, each its mirage and, with a
        // stone price, its stone; any number of them where they are free.
        std::optional<std::int64_t> Within;
        if (const std::int64_t Price = Prices.AttemptPrice(Mode); Price > 0)
            Within = Values->Budget / Price;
        Reports[Mode] =
            MakeOddsReport({Mode, Values->StartLevel, Values->EndLevel}, Values->Price, Within);
    }
    Solved = true;
    Modes->Show(Reports);
    ShowPlans(Values->StartLevel, Values->EndLevel, Values->Price, Stone.Price);
    AskBudget(Values->StartLevel, Values->EndLevel, Prices, Values->Budget,
              Stone.Price.has_value());
    if (!ShownClimb || !(ShownClimb->Plan() == ChartReport().Climb.Plan()))
        ShowChartMode();
}

void TOddsWindow::ShowPlans(int StartLevel, int EndLevel, std::int32_t MiragePrice,
                            std::optional<std::int64_t> StonePrice) {
    // The frontier hangs on the climb and the mirage price alone.
    const TFrontierClimb Climb{StartLevel, EndLevel, MiragePrice};
    if (FrontierShown != Climb) {
        Frontier->ShowFrontier(PlanFrontier(StartLevel, EndLevel, MiragePrice), MiragePrice);
        FrontierShown = Climb;
    }
    Frontier->MarkPrice(StonePrice);
    if (StonePrice) {
        const TRefinePrices Prices = TRefinePrices::OneStonePrice(MiragePrice, *StonePrice);
        Cheapest = MakePlanReport(::CheapestPlan(StartLevel, EndLevel, Prices).Plan, Prices);
        CheapestOdds = ChartOddsOfPlan(*Cheapest, MiragePrice);
        Plans->ShowPlan(*Cheapest);
    } else {
        Cheapest.reset();
        Plans->ShowNoPrice();
    }
    Inputs->OfferPlan(Cheapest.has_value());
}

void TOddsWindow::AskBudget(int StartLevel, int EndLevel, const TRefinePrices& Prices,
                            std::int64_t BudgetMoney, bool StonePriced) {
    if (!StonePriced) {
        Budget->ShowMessage(QStringOf("Введите цену камня на вкладке «Лучшая стратегия»: здесь "
                                      "появится лучший шанс уложиться в бюджет и как тратить "
                                      "деньги."));
        return;
    }
    if (BudgetMoney > MaxSolvedBudget) {
        Budget->ShowMessage(QStringOf("Бюджет больше 10¹⁸: так далеко расчёт не идёт."));
        return;
    }
    const TBudgetClimb Climb{StartLevel, EndLevel, Prices, BudgetMoney, {}};
    if (const auto& Asked = Budget->Question();
        Asked && Asked->Climb.StartLevel == StartLevel && Asked->Climb.EndLevel == EndLevel &&
        Asked->Climb.Prices == Prices && Asked->Climb.Budget == BudgetMoney)
        return; // the answer under way, or shown, is this one's
    TBudgetPanel::TQuestion Question{Climb, Cheapest->Plan, {}};
    for (TRefineMode Mode : AllModes)
        Question.ModeChances[Mode] = Reports[Mode].Within ? Reports[Mode].Within->Chance : 1;
    Budget->Ask(std::move(Question));
}

void TOddsWindow::ShowBudgetAnswer() {
    const TBudgetPlan& Best = Budget->Answer()->Best;
    Map->ShowPlan(Best);
    BudgetSeries->ShowPlan(Best, Budget->Question()->Climb.Prices);
}

void TOddsWindow::ShowBudgetPending() {
    BudgetSeries->ClearPlan();
    Map->ShowMessage(Budget->Searching()  ? QStringOf("Считается…")
                     : Budget->Question() ? QStringOf("Расчёт отменён.")
                                          : QStringOf("Карта появится, когда будет цена камня."));
}

const TOddsReport& TOddsWindow::ChartReport() const {
    return ChartShowsPlan() ? CheapestOdds : Report(ChartMode());
}

void TOddsWindow::ShowChartMode() {
    if (!Solved)
        return;
    const TOddsReport& Shown = ChartReport();
    ShownClimb = Shown.Climb;
    Chart->ShowClimb(Shown);
    Series->ShowExact(Shown);
    ShowRuns();
}

void TOddsWindow::PlaceBeside(const QWidget* Anchor) {
    PutBeside(this, Anchor, OpeningSize);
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
    const TClimbChain& Climb = *ShownClimb;
    // The main window's runs keep to one mode: none of them played a plan
    // that changes the stone.
    std::vector<TRunRecord> Matching;
    if (!ChartShowsPlan())
        Matching = History.Matching(ChartMode(), Climb.StartLevel, Climb.EndLevel);
    Runs->Show(Matching, TClimbDistribution(Climb));
    std::vector<std::int64_t> Attempts;
    Attempts.reserve(Matching.size());
    for (const TRunRecord& Run : Matching)
        Attempts.push_back(Run.Attempts);
    Chart->ShowRuns(Attempts);
}

void TOddsWindow::StartSeries(std::int64_t RunsAsked) {
    Chart->ClearSeries();
    Series->Start({ChartReport().Climb, RunsAsked,
                   FixedSeed ? *FixedSeed : TClimbSeries::SeedFromClock(),
                   TClimbSeries::DefaultThreads(), Chart->HistogramEdges()});
    Inputs->LockClimb(true, Series->CancelButton);
    if (ChartShowsPlan())
        LockPlanPrices(true);
}

void TOddsWindow::EndSeries() {
    if (!Series->Last()->Cancelled)
        Chart->ShowSeries(*Series->Last());
    Inputs->LockClimb(false, nullptr);
    LockPlanPrices(false);
    emit SeriesEnded();
}

void TOddsWindow::LockPlanPrices(bool Locked) {
    // A series of the plan plays the plan of the prices it started at.
    for (QWidget* Field :
         {static_cast<QWidget*>(Inputs->PriceEdit), static_cast<QWidget*>(Plans->StonePriceEdit)}) {
        if (Locked && Field->hasFocus())
            Series->CancelButton->setFocus(Qt::OtherFocusReason);
        Field->setEnabled(!Locked);
    }
}

void TOddsWindow::closeEvent(QCloseEvent* Event) {
    Series->Stop();
    Budget->Stop();
    BudgetSeries->Stop();
    QWidget::closeEvent(Event);
}
