/*
 * Finds the least money that reaches the end of a climb with the chance typed by the user and with
 * two fixed ones, and shows it as a table and a curve. Ask and each edit of the goal lead to
 * AskAgain, which leaves a fitting answer alone, takes the kept one or starts a search. Watch
 * follows the search on the controls' ticks and passes its result to ShowAnswer. Asked is the
 * question that Search or Answered belongs to, and at most one of those two is set.
 */
#include "ui/oddswindow/MoneyGoalPanel.h"

#include "ui/controls/CopyableCells.h"
#include "ui/controls/PlacedControls.h"
#include "ui/controls/PlacedTable.h"
#include "ui/look/StoneLook.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/ChanceGoal.h"
#include "ui/oddswindow/LastAnswer.h"
#include "ui/oddswindow/MoneyCurve.h"
#include "ui/oddswindow/MoneyCurvePlot.h"
#include "ui/oddswindow/OddsTexts.h"
#include "ui/oddswindow/SweepControls.h"
#include "ui/oddswindow/SweepWaits.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The labels as the curve's legend names them, so that the sums have room.
constexpr int RowLabelWidth = 170;
// A row is at least a line of the window's font and this much round it.
constexpr int RowPadding = 6;
constexpr int GoalFieldWidth = 70;
constexpr int GoalFieldMaxLength = 16;
constexpr int NoteWidth = 220;
constexpr const char* RoundedMark = "≤ ";
constexpr const char* NoFigure = "—";

// Filled by row number, as is RowTips, so the constructor can walk both along with the table's
// rows.
std::array<QString, TMoneyGoalPanel::mrRowCount> RowLabels() {
    std::array<QString, TMoneyGoalPanel::mrRowCount> Labels;
    Labels[TMoneyGoalPanel::mrBest] = QStringOf("лучшая стратегия");
    Labels[TMoneyGoalPanel::mrCheapestPlan] = QStringOf("самая дешёвая в среднем");
    for (TRefineMode Mode : AllModes)
        Labels[std::size_t(TMoneyGoalPanel::ModeRow(Mode))] = ModeAloneName(Mode);
    return Labels;
}

std::array<QString, TMoneyGoalPanel::mrRowCount> RowTips() {
    std::array<QString, TMoneyGoalPanel::mrRowCount> Tips;
    Tips[TMoneyGoalPanel::mrBest] =
        QStringOf("Камень каждой попытки выбирается по уровню и оставшимся деньгам, как на "
                  "вкладке «Шанс уложиться в бюджет»: меньше денег не хватит ни при какой "
                  "стратегии.");
    Tips[TMoneyGoalPanel::mrCheapestPlan] =
        QStringOf("Камни по уровням, как в самой дешёвой в среднем стратегии, сколько бы денег "
                  "ни осталось.");
    for (TRefineMode Mode : AllModes)
        Tips[std::size_t(TMoneyGoalPanel::ModeRow(Mode))] =
            QStringOf("Все попытки одним режимом; точно, по распределению числа попыток.");
    return Tips;
}

// One answer store serves all panels and outlives them, so a panel opened later can show the last
// answer without a search.
TLastAnswer<TMoneyGoalQuestion, TMoneyGoalAnswer>& KeptAnswer() {
    static TLastAnswer<TMoneyGoalQuestion, TMoneyGoalAnswer> Kept;
    return Kept;
}

// From a trillion on, a sum is shown to three digits in trillions so that
// the columns keep their width; its tooltip and a copy have every digit.
constexpr long double Trillion = 1e12L;

// Money and Digits must be the same sum: Money chooses the form and gives the figure in trillions,
// while Digits gives the exact text below a trillion.
QString SumText(long double Money, const std::string& Digits) {
    if (Money < Trillion)
        return QStringOf(GroupDigits(Digits));
    const double Scaled = double(Money / Trillion);
    // Three digits remain in each range: 1.234 is shown with two decimals, 45.67 with one and
    // 789.1 with none.
    const int Decimals = Scaled < 10 ? 2 : Scaled < 100 ? 1 : 0;
    return oddstext::Real(Scaled, Decimals) + QStringOf(" трлн");
}

} // namespace

void ForgetKeptMoneyGoalAnswer() {
    KeptAnswer().Forget();
}

// No budget means that none was found up to MaxSoughtBudget, so the text names that limit as
// exceeded. A rounded budget is enough but perhaps not the least, hence the mark before it.
QString LeastMoneyText(const TLeastBudget& Budget) {
    if (!Budget.Budget)
        return QStringOf("больше ") +
               SumText(static_cast<long double>(MaxSoughtBudget), std::to_string(MaxSoughtBudget));
    return (Budget.Rounded ? QStringOf(RoundedMark) : QString()) +
           SumText(static_cast<long double>(*Budget.Budget), std::to_string(*Budget.Budget));
}

QString LeastMoneyText(const TModeBudget& Budget) {
    return SumText(Budget.ApproximateBudget(), Budget.BudgetDigits());
}

TMoneyGoalPanel::TMoneyGoalPanel(QWidget* Parent)
    : QWidget(Parent), Title(new QLabel(this)), GoalEdit(new QLineEdit(this)),
      GoalNote(PlacedNote(this, {}, NoteWidth)), Sweep(new TSweepControls(this)),
      Table(PlacedTable(this, {}, mrRowCount, 3, RowLabelWidth)), RoundingNote(new QLabel(this)),
      Curve(new TMoneyCurve(this)) {
    setObjectName(QStringLiteral("MoneyGoalPanel"));
    setFont(WindowFont());
    QFont Bold = font();
    Bold.setBold(true);
    Title->setFont(Bold);
    Title->setWordWrap(true);
    ApplyFieldLook(GoalEdit);
    GoalEdit->setFixedWidth(GoalFieldWidth);
    GoalEdit->setMaxLength(GoalFieldMaxLength);
    // Set before textChanged is connected below, so filling in the default does not run AskAgain
    // on a half-built panel.
    GoalEdit->setText(QStringOf(DefaultChanceGoalText));
    RoundingNote->setWordWrap(true);
    RoundingNote->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const auto Labels = RowLabels();
    const auto Tips = RowTips();
    for (int Row = 0; Row < mrRowCount; ++Row) {
        auto* Heading = new QTableWidgetItem(Labels[std::size_t(Row)]);
        Heading->setToolTip(Tips[std::size_t(Row)]);
        Table->setVerticalHeaderItem(Row, Heading);
    }
    // The headings need items from the start, even empty ones: AskAgain writes into them through
    // horizontalHeaderItem, which returns null where no item was set.
    for (int Column = 0; Column < 3; ++Column)
        Table->setHorizontalHeaderItem(Column, new QTableWidgetItem);
    FitHeightToRows(Table, RowPadding);
    LetCopyCells(Table);

    auto* GoalLabel = new QLabel(QStringOf("Шанс дойти, %"), this);
    GoalLabel->setBuddy(GoalEdit);
    auto* GoalRow = new QHBoxLayout;
    GoalRow->addWidget(GoalLabel);
    GoalRow->addWidget(GoalEdit);
    GoalRow->addWidget(GoalNote);
    GoalRow->addWidget(new QLabel(QStringOf("и всегда 50 % и 99 %"), this));
    GoalRow->addStretch(1);

    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(8, 6, 8, 6);
    Column->addWidget(Title);
    Column->addLayout(GoalRow);
    Sweep->AddTo(Column);
    Column->addWidget(Table);
    Column->addWidget(RoundingNote);
    Column->addWidget(Curve, 1);

    connect(GoalEdit, &QLineEdit::textChanged, this, &TMoneyGoalPanel::AskAgain);
    connect(Sweep, &TSweepControls::CancelAsked, this, [this] {
        if (!Search)
            return;
        // Stop comes before ShowControls, which judges by Search. Asked is kept, so the cancelled
        // question can be started again.
        Stop();
        Sweep->SetStatus(QStringOf("Расчёт отменён."));
        ClearFigures(QStringOf("Расчёт отменён."));
        ShowControls();
    });
    connect(Sweep, &TSweepControls::AgainAsked, this, [this] {
        // Start reads *Asked and replaces Search, so it runs only with a question that has neither
        // a search nor an answer.
        if (Asked && !Search && !Answered)
            Start();
    });
    connect(Sweep, &TSweepControls::Tick, this, &TMoneyGoalPanel::Watch);
    ShowMessage(QString());
}

TMoneyGoalPanel::~TMoneyGoalPanel() = default;

void TMoneyGoalPanel::Ask(const TClimb& Asking) {
    Climb = Asking;
    AskAgain();
}

// Without a climb an edit refreshes just the note beside the field. Otherwise the old search or
// answer is dropped only when the question has really changed or has nothing to show for it.
void TMoneyGoalPanel::AskAgain() {
    const TChanceGoalText Goal = ReadChanceGoalText(GoalEdit->text());
    GoalNote->setText(ChanceGoalNote(Goal.Reading));
    if (!Climb) {
        return;
    }
    // The title starts from the item's own level where one is given, and from the climb's start
    // level otherwise.
    const int Item = Climb->ItemLevel.value_or(Climb->StartLevel);
    Title->setText(QStringOf("Сколько нужно денег на весь подъём (миражи и камни вместе), от +") +
                   QString::number(Item) + QStringOf(" до +") + QString::number(Climb->EndLevel));
    if (Goal.Reading != TChanceGoalReading::Goal) {
        Stop();
        // With Asked gone, ShowControls does not offer to run again, and a valid goal typed later
        // counts as a new question even if it equals the last one.
        Asked.reset();
        Sweep->SetStatus(QString());
        ClearFigures(QStringOf(NoFigure));
        ShowControls();
        return;
    }
    const TMoneyGoalQuestion Question{Climb->StartLevel, Climb->EndLevel, Climb->ItemLevel,
                                      Climb->Prices, Goal.Chance};
    // Both parts are needed: after a cancel the question is still equal, but there is neither a
    // search nor an answer, so it has to start anew.
    if (Asked && *Asked == Question && (Search || Answered))
        return; // the answer under way, or shown, is this one's
    // The old search must be gone before Asked changes, because Watch keeps a result under
    // whatever Asked holds.
    Stop();
    Asked = Question;
    // The headings are set before any answer is shown, as ShowAnswer hands the first one to the
    // curve as the goal's text.
    Table->horizontalHeaderItem(0)->setText(Goal.Shown);
    Table->horizontalHeaderItem(1)->setText(ChanceGoalHeading(EvenGoal));
    Table->horizontalHeaderItem(2)->setText(ChanceGoalHeading(NearlySureGoal));
    if (std::shared_ptr<const TMoneyGoalAnswer> Kept = KeptAnswer().For(Question)) {
        ShowAnswer(std::move(Kept));
        return;
    }
    Start();
}

// Dropping Climb makes later edits of the goal harmless to the message: AskAgain then stops after
// the note until Ask brings a new climb.
void TMoneyGoalPanel::ShowMessage(const QString& Text) {
    Stop();
    Climb.reset();
    Asked.reset();
    GoalNote->setText(ChanceGoalNote(ReadChanceGoalText(GoalEdit->text()).Reading));
    Title->setText(Text);
    Sweep->SetStatus(QString());
    ClearFigures(Text.isEmpty() ? QString() : QStringOf(NoFigure));
    ShowControls();
}

// Leaves Climb and Asked as they are; callers that give up the question itself reset them.
void TMoneyGoalPanel::Stop() {
    Sweep->Unfollow();
    // Its destructor cancels the work and waits for the workers.
    Search.reset();
    Answered.reset();
}

void TMoneyGoalPanel::Start() {
    Search = std::make_unique<TMoneyGoalSearch>(*Asked);
    // A short search goes to Watch at once, so its figures replace the old ones without the table
    // being emptied and the waiting text flashing up in between.
    if (sweepwaits::FinishesQuickly(*Search)) {
        Watch();
        return;
    }
    ClearFigures(QStringOf("Считается…"));
    Sweep->SetStatus(QStringOf("Считается, сколько нужно денег…"));
    ShowControls();
    // From here on the ticks call Watch until Unfollow.
    Sweep->Follow(Search->Progress());
}

// Called on each tick and directly from Start. While the search runs it only passes the progress
// on; once it has finished, it takes the answer and ends the search.
void TMoneyGoalPanel::Watch() {
    if (!Search)
        return;
    if (!Search->Finished()) {
        Sweep->SetProgress(Search->Progress());
        return;
    }
    Sweep->Unfollow();
    std::optional<TMoneyGoalAnswer> Found = Search->TakeAnswer();
    // Search is dropped before the controls are shown, or they would still show a running one. If
    // no answer was found, Asked without Answered makes them offer another run.
    Search.reset();
    if (!Found) {
        ShowControls();
        return;
    }
    // The store and the panel share one read-only answer, so it is not copied for either. It is
    // kept first, since the call after that moves the pointer away.
    auto Shared = std::make_shared<const TMoneyGoalAnswer>(std::move(*Found));
    KeptAnswer().Keep(*Asked, Shared);
    ShowAnswer(std::move(Shared));
}

void TMoneyGoalPanel::ShowAnswer(std::shared_ptr<const TMoneyGoalAnswer> Found) {
    // ShowControls reads Answered, so it has to be set first; otherwise the controls would offer
    // to run again beside a finished answer.
    Answered = std::move(Found);
    Sweep->SetStatus(QString());
    ShowControls();
    std::int64_t RoundedUnit = 0;
    // Goal is both the index into Budgets and the table's column: the user's goal first, then the
    // two fixed ones in the order of the headings.
    for (int Goal = 0; Goal < 3; ++Goal) {
        const TBudgetForChance& Budgets = Answered->Budgets[std::size_t(Goal)];
        // Copied, a sum is its digits alone.
        auto Set = [&](int Row, const QString& Text, const std::string& Digits) {
            QTableWidgetItem* Cell = Table->item(Row, Goal);
            Cell->setText(Text);
            // Without digits, where no budget was found, the copy is the shown text.
            Cell->setData(CopyTextRole, Digits.empty() ? Text : QString::fromStdString(Digits));
        };
        for (const auto& [Row, Least] :
             {std::pair{int(mrBest), &Budgets.Best},
              std::pair{int(mrCheapestPlan), &Budgets.CheapestPlanBudget}}) {
            Set(Row, LeastMoneyText(*Least),
                Least->Budget ? std::to_string(*Least->Budget) : std::string());
            // The note under the table names one unit for all the rounded sums, the coarsest: with
            // units of 1 000 and 10 000 it says 10 000. Zero means that nothing was rounded.
            if (Least->Rounded)
                RoundedUnit = std::max(RoundedUnit, Least->Unit);
            const QString Whole =
                Least->Budget ? oddstext::Count(*Least->Budget) : LeastMoneyText(*Least);
            Table->item(Row, Goal)->setToolTip(
                Least->Rounded ? Whole + QStringOf(": цены округлены вверх до кратных ") +
                                     oddstext::Count(Least->Unit) +
                                     QStringOf(", этих денег хватит и при настоящих ценах, "
                                               "а нужно, может быть, чуть меньше.")
                               : Whole);
        }
        for (TRefineMode Mode : AllModes) {
            const TModeBudget& Alone = Budgets.ModeAlone[Mode];
            // These sums never carry the rounding mark; the tooltip shows how each is made up, as
            // a number of attempts at one price.
            Set(ModeRow(Mode), LeastMoneyText(Alone), Alone.BudgetDigits());
            Table->item(ModeRow(Mode), Goal)
                ->setToolTip(QStringOf(GroupDigits(Alone.BudgetDigits())) + QStringOf(": ") +
                             oddstext::Counted(Alone.Attempts, oddstext::AttemptsWord) +
                             QStringOf(" по ") + oddstext::Count(Alone.AttemptPrice));
        }
    }
    // Built from the plain tip each time, so the plan's letters do not pile up over several
    // answers. The plan named is that of the user's goal.
    Table->verticalHeaderItem(mrCheapestPlan)
        ->setToolTip(RowTips()[mrCheapestPlan] + QStringOf(" Сейчас это ") +
                     stonelook::Letters(Answered->Budgets[0].CheapestPlan) + QStringOf("."));
    QStringList Notes;
    if (RoundedUnit > 0)
        Notes << QStringOf("≤ — цены округлены вверх до кратных ") + oddstext::Count(RoundedUnit) +
                     QStringOf(": этих денег хватит и при настоящих ценах.");
    // The curve has its own rounding flag and unit, so this note can appear without the one about
    // the table, or beside it.
    if (Answered->CurveRounded)
        Notes << QStringOf("На кривой шансы стратегий не меньше показанных: цены округлены до ") +
                     oddstext::Count(Answered->CurveUnit) + QStringOf(".");
    RoundingNote->setText(Notes.join(QStringLiteral(" ")));
    RoundingNote->setVisible(!Notes.isEmpty());
    Curve->ShowAnswer(*Answered, Table->horizontalHeaderItem(0)->text());
    // Emitted last, so that a receiver finds the table, the notes and the curve already filled.
    emit AnswerShown();
}

// The copy text goes along with the shown one, or copying an empty cell could still give the old
// digits. The row's tip returns to its plain form, without the plan of the last answer.
void TMoneyGoalPanel::ClearFigures(const QString& CurveMessage) {
    for (int Row = 0; Row < mrRowCount; ++Row)
        for (int Column = 0; Column < 3; ++Column) {
            QTableWidgetItem* Cell = Table->item(Row, Column);
            Cell->setText(QString());
            Cell->setData(CopyTextRole, QVariant());
            Cell->setToolTip(QString());
        }
    Table->verticalHeaderItem(mrCheapestPlan)->setToolTip(RowTips()[mrCheapestPlan]);
    RoundingNote->clear();
    RoundingNote->hide();
    Curve->ShowMessage(CurveMessage);
}

void TMoneyGoalPanel::ShowControls() {
    const bool Running = Search != nullptr;
    // Another run is offered only for a question left without a result, as after a cancel. The
    // method has to be called after each change of Search, Asked or Answered, since it works out
    // both flags from them.
    Sweep->Show(Running, !Running && Asked && !Answered);
}
