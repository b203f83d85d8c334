/*
 * Asks what chance a budget gives of finishing a climb, runs the search for it and shows the
 * figures. Ask first tries the answer kept from before; failing that, Start sets up a search and
 * the sweep controls' ticks call Watch until it has finished. Watch then takes the answer, keeps
 * it and hands it to ShowAnswer. Asked, Search and Answered hold the state between these calls:
 * Search and Answered are not held together, and Stop empties both along with the figures.
 */
#include "ui/oddswindow/BudgetPanel.h"

#include "text/DecimalSeparator.h"
#include "text/NumberText.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/BudgetMapPlot.h"
#include "ui/oddswindow/BudgetPlanWords.h"
#include "ui/oddswindow/FigureLabel.h"
#include "ui/oddswindow/LastAnswer.h"
#include "ui/oddswindow/OddsTexts.h"
#include "ui/oddswindow/PlanStrip.h"
#include "ui/oddswindow/SweepControls.h"
#include "ui/oddswindow/SweepWaits.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int ChanceDecimals = 2;

// A fixed plan reaches the end surely only where none of its attempts costs
// anything.
TChanceKind PlanChanceKind(const TPlanChance& Chance, const TRefinePlan& Plan,
                           const TRefinePrices& Prices) {
    // One paid attempt is enough to end certainty. A plan from +2 to +5 is checked at targets 3, 4
    // and 5; a plan with no levels to climb skips the loop and counts as certain.
    bool Free = true;
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        Free = Free && Prices.AttemptPrice(Plan.ModeAt(Target)) == 0;
    // Free is tested before rounding, so a plan that costs nothing reads as certain even on a
    // rounded grid.
    return Free                  ? TChanceKind::Certain
           : Chance.Grid.Rounded ? TChanceKind::LowerBound
                                 : TChanceKind::Exact;
}

// A function's static, built at the first call and tied to no panel, so a panel made later finds
// the answer an earlier one kept.
TLastAnswer<TBudgetPanel::TQuestion, TBudgetAnswer>& KeptAnswer() {
    static TLastAnswer<TBudgetPanel::TQuestion, TBudgetAnswer> Kept;
    return Kept;
}

// Compared field by field: a new field of the climb that bears on the answer must be added here
// too, or the kept answer to another climb would be shown for this one.
bool SameClimb(const TBudgetClimb& A, const TBudgetClimb& B) {
    return A.StartLevel == B.StartLevel && A.EndLevel == B.EndLevel && A.Prices == B.Prices &&
           A.Budget == B.Budget && A.Limits.MaxSteps == B.Limits.MaxSteps &&
           A.Limits.MaxRingSpan == B.Limits.MaxRingSpan && A.ItemLevel == B.ItemLevel;
}

std::array<QLabel*, RefineModeCount> ModeChanceLabels(QWidget* Parent) {
    std::array<QLabel*, RefineModeCount> Labels{};
    for (QLabel*& Label : Labels)
        Label = FigureLabel(Parent);
    return Labels;
}

QLabel* WrappedLabel(QWidget* Parent) {
    auto* Label = new QLabel(Parent);
    Label->setWordWrap(true);
    Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return Label;
}

QFont BoldOf(QFont Font) {
    Font.setBold(true);
    return Font;
}

} // namespace

QString BudgetChanceText(double Chance, TChanceKind Kind) {
    // Chance is not read for a certainty, so a computed value a hair below 1 cannot show through.
    if (Kind == TChanceKind::Certain)
        return QStringLiteral("100 %");
    const QString Shown =
        QStringOf(ReadablePercent(Chance, UserDecimalSeparator(), ChanceDecimals));
    // "> 99,99 %" says "at least" already.
    return Kind == TChanceKind::LowerBound && !Shown.startsWith(QStringLiteral("> "))
               ? QStringOf("не меньше ") + Shown
               : Shown;
}

void ForgetKeptBudgetAnswer() {
    KeptAnswer().Forget();
}

// The cheapest plan counts because the answer holds that plan's own chance. The modes' chances are
// compared exactly, so a difference in the last bit makes another question and a new search.
bool TBudgetPanel::TQuestion::operator==(const TQuestion& Other) const {
    return SameClimb(Climb, Other.Climb) && CheapestPlan == Other.CheapestPlan &&
           ModeChances == Other.ModeChances;
}

// One free mode is enough here, unlike for a fixed plan: the best plan chooses its mode at every
// attempt and may keep to the free one, while a fixed plan must pay wherever its own mode has a
// price.
TChanceKind BestChanceKind(const TBudgetPlan& Best, const TRefinePrices& Prices) {
    for (const TRefineMode Mode : AllModes)
        if (Prices.AttemptPrice(Mode) == 0)
            return TChanceKind::Certain;
    return Best.Grid.Rounded ? TChanceKind::LowerBound : TChanceKind::Exact;
}

TBudgetPanel::TBudgetPanel(QWidget* Parent)
    : QWidget(Parent), Title(new QLabel(this)), BestChance(new QLabel(this)),
      CheapestStrip(new TPlanStrip(TPlanStrip::lnHidden, this)), CheapestChance(FigureLabel(this)),
      ModeChances(ModeChanceLabels(this)), RoundingNote(WrappedLabel(this)),
      Words(WrappedLabel(this)), Sweep(new TSweepControls(this)) {
    setObjectName(QStringLiteral("BudgetPanel"));
    setFont(WindowFont());
    Title->setFont(BoldOf(font()));
    Title->setWordWrap(true);
    BestChance->setFont(BoldOf(font()));
    BestChance->setTextInteractionFlags(Qt::TextSelectableByMouse);
    BestChance->setWordWrap(true);

    auto* Chances = new QGridLayout;
    Chances->addWidget(new QLabel(QStringOf("самая дешёвая в среднем стратегия"), this), 0, 0);
    Chances->addWidget(CheapestStrip, 0, 1);
    Chances->addWidget(CheapestChance, 0, 2);
    // Row 0 is the cheapest plan's, so a mode's row is its number plus one. Column 1 stays empty
    // in these rows, which keeps their chances lined up under the one beside the strip.
    for (const TRefineMode Mode : AllModes) {
        const QString Name = Mode == rmNoStones ? oddstext::ModeName(Mode)
                                                : QStringOf("только ") + oddstext::ModeName(Mode);
        Chances->addWidget(new QLabel(Name, this), 1 + int(Mode), 0);
        Chances->addWidget(ModeChances[Mode], 1 + int(Mode), 2);
    }
    Chances->setColumnStretch(1, 1);

    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(8, 6, 8, 6);
    Column->addWidget(Title);
    Sweep->AddTo(Column);
    Column->addWidget(BestChance);
    Column->addLayout(Chances);
    Column->addWidget(RoundingNote);
    Column->addWidget(Words);

    // The flag is set before Stop, because Stop emits Pending and a listener may ask Cancelled()
    // there. The question stays in Asked, so that the same search can be started again.
    connect(Sweep, &TSweepControls::CancelAsked, this, [this] {
        if (!Search)
            return;
        CancelledByUser = true;
        Stop();
        Sweep->SetStatus(QStringOf("Расчёт отменён."));
        ShowControls();
    });
    connect(Sweep, &TSweepControls::AgainAsked, this, [this] {
        if (Asked && !Search && !Answered)
            Start();
    });
    connect(Sweep, &TSweepControls::Tick, this, &TBudgetPanel::Watch);
    ShowMessage(QString());
}

TBudgetPanel::~TBudgetPanel() = default;

// Stop runs before the new question is stored, so its Pending reaches listeners while Question()
// still gives the previous one. A search that is not quick sends Pending again from Start, with
// the new question in place.
void TBudgetPanel::Ask(TQuestion Question) {
    // A question that takes the place of one under way says nothing of it.
    CancelledByUser = false;
    Stop();
    Asked = std::move(Question);
    const TBudgetClimb& Climb = Asked->Climb;
    Title->setText(QStringOf("Шанс уложиться в бюджет ") + oddstext::Count(Climb.Budget) +
                   QStringOf(" (миражи и камни вместе), подъём +") +
                   QString::number(Climb.EntryLevel()) + QStringOf(" → +") +
                   QString::number(Climb.EndLevel));
    if (std::shared_ptr<const TBudgetAnswer> Kept = KeptAnswer().For(*Asked)) {
        ShowAnswer(std::move(Kept));
        return;
    }
    Start();
}

// The question goes before Stop, so listeners to its Pending already find that nothing is asked.
void TBudgetPanel::ShowMessage(const QString& Text) {
    CancelledByUser = false;
    Asked.reset();
    Stop();
    Title->setText(Text);
    Sweep->SetStatus(QString());
    ShowControls();
}

// Leaves Asked, the title, the status and the cancel flag to the callers, which differ in what
// they want of them. Callers also refresh the controls themselves, by ShowControls or through
// Start or ShowAnswer.
void TBudgetPanel::Stop() {
    Sweep->Unfollow();
    // Its destructor cancels the sweep and waits for the worker, which stops
    // within a few thousand of its steps.
    Search.reset();
    Answered.reset();
    ClearFigures();
    emit Pending();
}

// Needs a question in Asked and no answer on show. The cheapest plan is the only fixed plan sent,
// which is why ShowAnswer finds its chance at the front of Fixed.
void TBudgetPanel::Start() {
    CancelledByUser = false;
    // The map's columns, where it reads how close the modes come.
    Search = std::make_unique<TBudgetSearch>(
        TBudgetQuestion{Asked->Climb,
                        {Asked->CheapestPlan},
                        TBudgetMapPlot::ColumnMoney(GridForBest(Asked->Climb))});
    // A quick search goes straight to Watch, so its answer shows before Start returns, with no
    // status line or progress in between.
    if (sweepwaits::FinishesQuickly(*Search)) {
        Watch();
        return;
    }
    Sweep->SetStatus(QStringOf("Считается лучшая стратегия…"));
    ShowControls();
    Sweep->Follow(Search->Progress());
    emit Pending();
}

void TBudgetPanel::Watch() {
    if (!Search)
        return;
    if (!Search->Finished()) {
        Sweep->SetProgress(Search->Progress());
        return;
    }
    Sweep->Unfollow();
    std::optional<TBudgetAnswer> Found = Search->TakeAnswer();
    // Let go before the controls are refreshed below: ShowControls takes a search still held for
    // one still running.
    Search.reset();
    // Without an answer the question stays asked and unanswered, the state in which ShowControls
    // lets the user start again.
    if (!Found) {
        Sweep->SetStatus(QString());
        ShowControls();
        return;
    }
    auto Shared = std::make_shared<const TBudgetAnswer>(std::move(*Found));
    KeptAnswer().Keep(*Asked, Shared);
    ShowAnswer(std::move(Shared));
}

// Asked must hold the question Found answers, since prices, the cheapest plan and the modes'
// chances are read from it. AnswerShown comes last, when all the figures are in place.
void TBudgetPanel::ShowAnswer(std::shared_ptr<const TBudgetAnswer> Found) {
    Answered = std::move(Found);
    Sweep->SetStatus(QString());
    ShowControls();
    const TBudgetPlan& Best = Answered->Best;
    const TRefinePrices& Prices = Asked->Climb.Prices;
    BestChance->setText(QStringOf("Лучший шанс уложиться в бюджет: ") +
                        BudgetChanceText(Best.Chance, BestChanceKind(Best, Prices)));
    CheapestStrip->ShowPlan(Asked->CheapestPlan);
    const TPlanChance& Cheapest = Answered->Fixed.front();
    CheapestChance->setText(
        BudgetChanceText(Cheapest.Chance, PlanChanceKind(Cheapest, Asked->CheapestPlan, Prices)));
    // These chances come with the question and not from the sweep, so the grid's rounding never
    // makes them lower bounds.
    for (const TRefineMode Mode : AllModes)
        ModeChances[Mode]->setText(BudgetChanceText(
            Asked->ModeChances[Mode],
            Prices.AttemptPrice(Mode) == 0 ? TChanceKind::Certain : TChanceKind::Exact));
    RoundingNote->setText(Best.Grid.Rounded
                              ? QStringOf("цены округлены до ") + oddstext::Count(Best.Grid.Unit) +
                                    QStringOf(": шанс ") +
                                    BudgetChanceText(Best.Chance, TChanceKind::LowerBound)
                              : QString());
    // Only where there was rounding does the note take a line.
    RoundingNote->setVisible(Best.Grid.Rounded);
    // The item's attempt as the map's columns advise it.
    std::vector<TBandChoice> Columns;
    // Filled in step with Columns: the same index in both is one column, and StartLevelWords
    // relies on that to turn the edge of a stretch into a sum of money.
    std::vector<std::int64_t> Money;
    for (const TModeChances::TPoint& Point : Answered->Probed.Points) {
        Columns.push_back(BandChoiceAt(Best, Prices, Point, Best.EntryLevel() + 1));
        Money.push_back(Point.Money);
    }
    Words->setText(StartLevelWords(Best, Columns, Money));
    emit AnswerShown();
}

void TBudgetPanel::ClearFigures() {
    BestChance->clear();
    CheapestStrip->Clear();
    CheapestChance->clear();
    for (QLabel* Chance : ModeChances)
        Chance->clear();
    RoundingNote->clear();
    RoundingNote->hide();
    Words->clear();
}

// After a cancelled search the call is Show(false, true), which offers another start; once an
// answer is shown, or with no question, it is Show(false, false).
void TBudgetPanel::ShowControls() {
    const bool Running = Search != nullptr;
    Sweep->Show(Running, !Running && Asked && !Answered);
}
