#include "ui/oddswindow/OddsWindow.h"

#include "base/Colour.h"
#include "odds/ClimbDistribution.h"
#include "plans/CheapestPlan.h"
#include "plans/PlanExpectations.h"
#include "plans/PlanFrontier.h"
#include "ui/controls/DigitEdit.h"
#include "ui/controls/EnterPressesButton.h"
#include "ui/controls/FieldNumber.h"
#include "ui/look/QtColour.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"
#include "ui/look/WindowPlacement.h"
#include "ui/oddswindow/BudgetMap.h"
#include "ui/oddswindow/BudgetPanel.h"
#include "ui/oddswindow/BudgetSeriesPanel.h"
#include "ui/oddswindow/ChanceGoal.h"
#include "ui/oddswindow/FrontierTable.h"
#include "ui/oddswindow/ItemRulePanel.h"
#include "ui/oddswindow/ModesTable.h"
#include "ui/oddswindow/MoneyCurve.h"
#include "ui/oddswindow/MoneyGoalPanel.h"
#include "ui/oddswindow/OddsChart.h"
#include "ui/oddswindow/OddsInputs.h"
#include "ui/oddswindow/OddsSettings.h"
#include "ui/oddswindow/PlanPanel.h"
#include "ui/oddswindow/RunsPanel.h"
#include "ui/oddswindow/SeriesPanel.h"
#include "ui/oddswindow/StonePriceRow.h"
#include "ui/oddswindow/SweepControls.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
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

// What stands where a figure cannot be worked out.
constexpr const char* NoFigure = "—";
// The most money the budget's plan is solved for, as the odds tool takes it.
constexpr std::int64_t MaxSolvedBudget = 1'000'000'000'000'000'000;

// The tabs in the window's colours: a palette does not reach them. Only the
// bar has the style sheet, which would keep the window's palette from the
// pages.
QString TabBarStyleSheet() {
    return QStringLiteral("QTabBar::tab { background: %2; color: white; border: 1px solid %3;"
                          " padding: 3px 10px; }"
                          " QTabBar::tab:selected { background: %1; border-bottom-color: %1; }"
                          // The tab the keyboard is on, while the bar has the
                          // focus: arrows then go from tab to tab.
                          " QTabBar::tab:focus { border: 1px solid white; }")
        .arg(QColorOf(clWindowBackground).name(), QColorOf(clEditBackground).name(),
             LineColour().name());
}

// A tab widget in the window's look, without a frame in the desktop's
// colours round its pages.
void ApplyTabsLook(QTabWidget* Tabs) {
    Tabs->tabBar()->setStyleSheet(TabBarStyleSheet());
    Tabs->setDocumentMode(true);
    Tabs->tabBar()->setDrawBase(false);
    Tabs->setFont(WindowFont());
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
    Odds.ItemLevel = Plan.ItemLevel;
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

// The frontier's attempts and stones of each plan from where the item
// stands: the plans are the cheapest from every level of the climb alike.
void CountFromItem(std::vector<TFrontierRow>& Rows, int ItemLevel) {
    for (TFrontierRow& Row : Rows) {
        const TPlanExpectations Expected{TClimbChain(Row.Plan)};
        const TModeAttempts& Ahead = Expected.ByModeFrom(ItemLevel - Row.Plan.StartLevel);
        Row.MeanAttempts = 0;
        for (const long double Attempts : Ahead)
            Row.MeanAttempts += Attempts;
        Row.MeanStones = StonesOf(Ahead);
    }
}

} // namespace

TOddsWindow::TOddsWindow(const TOddsStart& Start, const TRunHistory& History, QWidget* Parent)
    : QWidget(Parent, Qt::Window), Inputs(new TOddsInputs(Start, this)),
      ItemRule(new TItemRulePanel(this)), Modes(new TModesTable(this)), Runs(new TRunsPanel(this)),
      Series(new TSeriesPanel(this)), Tabs(new QTabWidget(this)), Chart(new TOddsChart(this)),
      Plans(new TPlanPanel(this)), Frontier(new TFrontierTable(this)),
      BudgetStonePrice(new TStonePriceRow(this)), BudgetTabs(new QTabWidget(this)),
      Budget(new TBudgetPanel(this)), Map(new TBudgetMap(this)),
      BudgetSeries(new TBudgetSeriesPanel(Start.SeriesSeed, this)),
      MoneyGoal(new TMoneyGoalPanel(this)), LeftColumn(new QVBoxLayout), ModesRow(new QHBoxLayout),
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
    LeftColumn->addWidget(ItemRule);
    LeftColumn->addLayout(ModesRow);
    LeftColumn->addWidget(Runs, 1);
    LeftColumn->addWidget(Series);
    auto* Panels = new QWidget;
    Panels->setLayout(LeftColumn);
    // The chart, the plans and the budget in tabs: the column of panels
    // takes the height of a 1366x768 screen already, and each of them needs
    // the height of a page.
    Tabs->setObjectName(QStringLiteral("OddsTabs"));
    ApplyTabsLook(Tabs);
    Chart->setMinimumSize(LeastChartSize);
    Tabs->addTab(Chart, QStringOf("График"));
    Tabs->addTab(Page(Plans, Frontier), QStringOf("Лучшая стратегия"));
    BudgetTabs->setObjectName(QStringLiteral("BudgetTabs"));
    ApplyTabsLook(BudgetTabs);
    BudgetTabs->addTab(Page(Budget, Map, BudgetSeries), QStringOf("Шанс уложиться в бюджет"));
    BudgetTabs->addTab(MoneyGoal, QStringOf("Сколько нужно денег"));
    Tabs->addTab(Page(BudgetStonePrice, BudgetTabs), QStringOf("Бюджет"));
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
    connect(ItemRule, &TItemRulePanel::RuleChosen, this, &TOddsWindow::Recompute);
    // One stone price in two fields: each takes what is typed in the other.
    // The plans' field is the one read; the budget's follows it quietly.
    connect(BudgetStonePrice->Edit, &QLineEdit::textChanged, this, [this](const QString& Text) {
        if (Plans->StonePriceEdit->text() != Text)
            Plans->StonePriceEdit->setText(Text);
    });
    connect(Plans->StonePriceEdit, &QLineEdit::textChanged, this, [this](const QString& Text) {
        if (BudgetStonePrice->Edit->text() == Text)
            return;
        const QSignalBlocker Quiet(BudgetStonePrice->Edit);
        BudgetStonePrice->Edit->setText(Text);
    });
    LetEnterPressButtons(this);
    // The budget tab's parts by name for a screen reader.
    Map->setAccessibleName(QStringOf("Карта бюджета: камень по уровню и деньгам на руках"));
    Budget->Sweep->Progress->setAccessibleName(QStringOf("Ход расчёта"));
    MoneyGoal->Sweep->Progress->setAccessibleName(QStringOf("Ход расчёта денег для шанса"));
    MoneyGoal->Table->setAccessibleName(QStringOf("Сколько нужно денег для шанса"));
    MoneyGoal->Curve->setAccessibleName(QStringOf("График: шанс уложиться по деньгам"));
    Tabs->setAccessibleName(QStringOf("График, стратегия и бюджет"));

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
    if (Restoring)
        return;
    const TPlanPanel::TStonePrice Stone = Plans->ReadStonePrice();
    BudgetStonePrice->Note->setText(Plans->StonePriceNote->text());
    Inputs->SetStonesPriced(Stone.Price.has_value());
    const TOddsInputs::TEachValue Each = Inputs->ReadEach();
    ItemRule->ShowStartLevel(Each.Levels ? std::optional(Each.Levels->Start) : std::nullopt);
    if (!Each.Levels) {
        // No figure of another climb stays under a level marked wrong.
        Solved = false;
        ShownClimb.reset();
        Modes->ShowNone();
        Chart->ShowNoClimb();
        Series->ShowNoClimb();
        Runs->ShowNoClimb();
        FrontierShown.reset();
        Frontier->ShowNone();
        Cheapest.reset();
        Plans->ShowNone();
        Inputs->OfferPlan(false);
        Budget->ShowMessage(QStringOf(NoFigure));
        MoneyGoal->ShowMessage(QStringOf(NoFigure));
        return;
    }
    // Under the game's rule an item at +S climbs 0 -> E from S.
    const bool FromZero = ItemRule->FromZero();
    const TKnown Known{FromZero ? 0 : Each.Levels->Start,
                       Each.Levels->End,
                       FromZero ? std::optional(Each.Levels->Start) : std::nullopt,
                       Each.Price,
                       Each.Budget,
                       Stone.Valid,
                       Stone.Valid ? Stone.Price : std::nullopt};
    const TRefinePrices Prices =
        TRefinePrices::OneStonePrice(Known.MiragePrice.value_or(0), Known.StonePrice.value_or(0));
    // The budget's chance hangs on the stone price too while one is set.
    const bool BudgetKnown = Known.Budget && Known.StonePriceValid;
    for (TRefineMode Mode : AllModes) {
        // Within the attempts the budget buys, each its mirage and, with a
        // stone price, its stone; any number of them where they are free.
        // Where the price is not known, the costs are reckoned at 0 and the
        // table leaves them out.
        std::optional<std::int64_t> Within;
        if (const std::int64_t Price = Prices.AttemptPrice(Mode);
            Known.MiragePrice && BudgetKnown && Price > 0)
            Within = *Known.Budget / Price;
        Reports[Mode] = MakeOddsReport({Mode, Known.StartLevel, Known.EndLevel},
                                       Known.MiragePrice.value_or(0), Within, Known.ItemLevel);
    }
    Solved = true;
    Modes->Show(Reports, {Known.MiragePrice.has_value(), BudgetKnown,
                          !Plans->StonePriceEdit->text().isEmpty(), Known.StonePrice});
    ShowPlans(Known);
    AskBudget(Known);
    AskMoneyGoal(Known);
    if (!ShownClimb || !(ShownClimb->Plan() == ChartReport().Climb.Plan()) ||
        ShownItemLevel != ChartReport().ItemLevel)
        ShowChartMode();
}

void TOddsWindow::ShowPlans(const TKnown& Known) {
    if (!Known.MiragePrice) {
        FrontierShown.reset();
        Frontier->ShowNone();
    } else if (const TFrontierClimb Climb{Known.StartLevel, Known.EndLevel, Known.ItemLevel,
                                          *Known.MiragePrice};
               FrontierShown != Climb) {
        // The frontier hangs on the climb and the mirage price alone.
        std::vector<TFrontierRow> Rows =
            PlanFrontier(Known.StartLevel, Known.EndLevel, *Known.MiragePrice);
        if (Known.ItemLevel)
            CountFromItem(Rows, *Known.ItemLevel);
        Frontier->ShowFrontier(std::move(Rows), *Known.MiragePrice);
        FrontierShown = Climb;
    }
    Frontier->MarkPrice(Known.StonePrice);
    if (Known.MiragePrice && Known.StonePrice) {
        const TRefinePrices Prices =
            TRefinePrices::OneStonePrice(*Known.MiragePrice, *Known.StonePrice);
        Cheapest = MakePlanReport(::CheapestPlan(Known.StartLevel, Known.EndLevel, Prices).Plan,
                                  Prices, std::nullopt, Known.ItemLevel);
        CheapestOdds = ChartOddsOfPlan(*Cheapest, *Known.MiragePrice);
        Plans->ShowPlan(*Cheapest);
    } else {
        Cheapest.reset();
        if (Known.StonePriceValid && !Known.StonePrice)
            Plans->ShowNoPrice();
        else
            Plans->ShowNone();
    }
    Inputs->OfferPlan(Cheapest.has_value());
}

void TOddsWindow::AskBudget(const TKnown& Known) {
    if (Known.StonePriceValid && !Known.StonePrice) {
        Budget->ShowMessage(QStringOf("Введите цену камня: здесь появится лучший шанс уложиться "
                                      "в бюджет и как тратить деньги."));
        return;
    }
    if (!Cheapest || !Known.Budget) {
        Budget->ShowMessage(QStringOf(NoFigure));
        return;
    }
    if (*Known.Budget > MaxSolvedBudget) {
        Budget->ShowMessage(QStringOf("Бюджет больше 10¹⁸: так далеко расчёт не идёт."));
        return;
    }
    const TRefinePrices& Prices = Cheapest->Prices;
    TBudgetPanel::TQuestion Question{
        {Known.StartLevel, Known.EndLevel, Prices, *Known.Budget, {}, Known.ItemLevel},
        Cheapest->Plan,
        {}};
    for (TRefineMode Mode : AllModes)
        Question.ModeChances[Mode] = Reports[Mode].Within ? Reports[Mode].Within->Chance : 1;
    if (Budget->Question() == Question)
        return; // the answer under way, or shown, or cancelled, is this one's
    Budget->Ask(std::move(Question));
}

void TOddsWindow::AskMoneyGoal(const TKnown& Known) {
    if (Known.StonePriceValid && !Known.StonePrice) {
        MoneyGoal->ShowMessage(QStringOf("Введите цену камня: здесь появится, сколько денег "
                                         "нужно, чтобы дойти с заданным шансом."));
        return;
    }
    if (!Cheapest) {
        MoneyGoal->ShowMessage(QStringOf(NoFigure));
        return;
    }
    MoneyGoal->Ask({Known.StartLevel, Known.EndLevel, Known.ItemLevel, Cheapest->Prices});
}

void TOddsWindow::ShowBudgetAnswer() {
    const TRefinePrices& Prices = Budget->Question()->Climb.Prices;
    Map->ShowAnswer(Budget->Answer(), Prices);
    BudgetSeries->ShowPlan(Budget->Answer(), Prices);
}

void TOddsWindow::ShowBudgetPending() {
    BudgetSeries->ClearPlan();
    // A sweep that another question took the place of was not cancelled by
    // the user: only the user's cancel says so.
    Map->ShowMessage(Budget->Searching()   ? QStringOf("Считается…")
                     : Budget->Cancelled() ? QStringOf("Расчёт отменён.")
                                           : QStringOf(NoFigure));
}

const TOddsReport& TOddsWindow::ChartReport() const {
    return ChartShowsPlan() ? CheapestOdds : Report(ChartMode());
}

void TOddsWindow::ShowChartMode() {
    if (!Solved)
        return;
    const TOddsReport& Shown = ChartReport();
    ShownClimb = Shown.Climb;
    ShownItemLevel = Shown.ItemLevel;
    Chart->ShowClimb(Shown);
    Series->ShowExact(Shown);
    ShowRuns();
}

void TOddsWindow::RememberBetweenStarts(bool PriceChosen, bool ModeChosen) {
    const TOddsSettings Kept = TOddsSettings::Load();
    // The kept fields are one question: worked out once they are all in,
    // not for each field on its way (a kept budget's answer would give way
    // to one of the default budget with the kept stone price).
    Restoring = true;
    if (Kept.PriceText && !PriceChosen)
        Inputs->PriceEdit->setText(*Kept.PriceText);
    if (Kept.StonePriceText)
        Plans->StonePriceEdit->setText(*Kept.StonePriceText);
    if (Kept.BudgetText)
        Inputs->BudgetEdit->setText(*Kept.BudgetText);
    if (Kept.RunsText)
        Series->Controls->RunsEdit->setText(*Kept.RunsText);
    if (Kept.ChartMode && !ModeChosen)
        Inputs->ModeChoice->setCurrentIndex(int(*Kept.ChartMode));
    if (Kept.Rule)
        ItemRule->Choose(*Kept.Rule);
    if (Kept.ChanceGoalText)
        MoneyGoal->GoalEdit->setText(*Kept.ChanceGoalText);
    KeptPlace = Kept.Place;
    Remembers = true;
    Restoring = false;
    Recompute();
    // The mode chosen above, for the plan offered only by Recompute.
    if (Kept.ChartPlan.value_or(false) && !ModeChosen)
        Inputs->ChoosePlan();
}

void TOddsWindow::PlaceBeside(const QWidget* Anchor) {
    PutAtKeptOrBeside(this, KeptPlace, Anchor, OpeningSize);
}

void TOddsWindow::Remember() const {
    KeptNow().Save();
}

TOddsSettings TOddsWindow::KeptNow() const {
    const TOddsInputs::TEachValue Each = Inputs->ReadEach();
    TOddsSettings Kept;
    // A field that holds no valid value leaves the one kept before.
    if (Each.Price)
        Kept.PriceText = Inputs->PriceEdit->text();
    if (Each.Budget)
        Kept.BudgetText = Inputs->BudgetEdit->text();
    // An empty stone price is kept as such: the user took it away.
    if (Plans->ReadStonePrice().Valid)
        Kept.StonePriceText = Plans->StonePriceEdit->text();
    std::int64_t Runs = 0;
    if (ReadFieldCount(Series->Controls->RunsEdit, Runs) == TNumberReading::Number)
        Kept.RunsText = Series->Controls->RunsEdit->text();
    Kept.ChartMode = ChartMode();
    Kept.ChartPlan = ChartShowsPlan();
    Kept.Rule = ItemRule->Chosen();
    if (ReadChanceGoal(MoneyGoal->GoalEdit->text()))
        Kept.ChanceGoalText = MoneyGoal->GoalEdit->text();
    Kept.Place = QRect(frameGeometry().topLeft(), size());
    return Kept;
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
    if (ItemRule->FromZero()) {
        // Their failures fell to the start level, not towards 0: another
        // climb than the one these figures are of.
        Runs->ShowNoneFor(QStringOf("Не показаны: прогоны главного окна после провала начинают "
                                    "снова с +") +
                          QString::number(ShownItemLevel) +
                          QStringOf(", а шансы здесь — по правилу игры. Выберите правило «до +") +
                          QString::number(ShownItemLevel) + QStringOf("», чтобы сравнить с ними."));
        Chart->ShowRuns({});
        return;
    }
    // The main window's runs keep to one mode: none of them played a plan
    // that changes the stone.
    std::vector<TRunRecord> Matching;
    if (ChartShowsPlan()) {
        Runs->ShowForPlan();
    } else {
        Matching = History.Matching(ChartMode(), Climb.StartLevel, Climb.EndLevel);
        Runs->Show(Matching, TClimbDistribution(Climb, ShownItemLevel));
    }
    std::vector<std::int64_t> Attempts;
    Attempts.reserve(Matching.size());
    for (const TRunRecord& Run : Matching)
        Attempts.push_back(Run.Attempts);
    Chart->ShowRuns(Attempts);
}

void TOddsWindow::StartSeries(std::int64_t RunsAsked) {
    Chart->ClearSeries();
    TSeriesSettings Settings{ChartReport().Climb, RunsAsked,
                             FixedSeed ? *FixedSeed : TClimbSeries::SeedFromClock(),
                             TClimbSeries::DefaultThreads(), Chart->HistogramEdges()};
    Settings.ItemLevel = ChartReport().ItemLevel;
    Series->Start(std::move(Settings));
    Inputs->LockClimb(true, Series->Controls->CancelButton);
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
         {static_cast<QWidget*>(Inputs->PriceEdit), static_cast<QWidget*>(Plans->StonePriceEdit),
          static_cast<QWidget*>(BudgetStonePrice->Edit)}) {
        if (Locked && window()->focusWidget() == Field)
            Series->Controls->CancelButton->setFocus(Qt::OtherFocusReason);
        Field->setEnabled(!Locked);
    }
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
    Budget->Stop();
    BudgetSeries->Stop();
    MoneyGoal->Stop();
    if (Remembers)
        Remember();
    QWidget::closeEvent(Event);
}
