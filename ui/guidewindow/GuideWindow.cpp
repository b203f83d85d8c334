/*
 * Joins the guide's panels into one window and keeps its advice in step with the fields. A change
 * leads to Recompute, which shows a message, answers from the tables it has, or starts a sweep in
 * the background; a timer polls that sweep, and its finished tables lead back to Recompute.
 * Results the user tells move the fields on and are stacked in Told, from which Undo takes them
 * back. Starting a sweep drops the tables, so between events the window holds tables or a running
 * sweep, not both.
 */
#include "ui/guidewindow/GuideWindow.h"

#include "advice/ClimbState.h"
#include "ui/controls/DigitEdit.h"
#include "ui/controls/EnterPressesButton.h"
#include "ui/guidewindow/AdvicePanel.h"
#include "ui/guidewindow/AttemptList.h"
#include "ui/guidewindow/GuideFields.h"
#include "ui/guidewindow/GuideOptions.h"
#include "ui/guidewindow/GuideSettings.h"
#include "ui/guidewindow/GuideTexts.h"
#include "ui/guidewindow/ResultButtons.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"
#include "ui/look/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <thread>

namespace {

// Narrow and high, to stand beside the game's window.
constexpr QSize OpeningSize{330, 640};
constexpr std::chrono::microseconds QuickSweepLook{100};
// Progress is refreshed about 40 times a second.
constexpr std::chrono::milliseconds WatchInterval{25};

QFrame* Rule(QWidget* Parent) {
    auto* Line = new QFrame(Parent);
    Line->setFrameShape(QFrame::HLine);
    Line->setFrameShadow(QFrame::Plain);
    // A plain frame is drawn in the palette's WindowText colour, so that is the one to replace.
    QPalette Palette = Line->palette();
    Palette.setColor(QPalette::WindowText, LineColour());
    Line->setPalette(Palette);
    return Line;
}

// Why there is no advice while a field holds no valid value.
QString MissingText(const TGuideFields::TEachValue& Each) {
    // Money comes first, so with both money and stone price missing the user is asked for the
    // money.
    if (!Each.Money)
        return QStringOf("Введите, сколько денег осталось.");
    // A valid reading without a price means the field is empty; a text that is refused gets the
    // dash below.
    if (Each.StonePriceValid && !Each.StonePrice)
        return QStringOf("Введите цену камня: совет выбирает камень по ценам.");
    return QStringOf("—");
}

} // namespace

TGuideWindow::TGuideWindow(const TGuideStart& Start, QWidget* Parent)
    : TGuideWindow(Start, TSetup{}, Parent) {}

TGuideWindow::TGuideWindow(const TGuideStart& Start, TSetup Setup, QWidget* Parent)
    : QWidget(Parent, Qt::Tool), Fields(new TGuideFields(this)), Advice(new TAdvicePanel(this)),
      Results(new TResultButtons(this)), Options(new TGuideOptions(this)),
      List(new TAttemptList(this)), Setup(std::move(Setup)) {
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(QStringOf("Советник"));
    // Closing deletes the window, so a pointer to it is good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyWindowLook(this);

    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(2);
    Column->addWidget(Fields);
    Column->addWidget(Rule(this));
    Column->addWidget(Advice);
    Column->addWidget(Results);
    Column->addWidget(Rule(this));
    Column->addWidget(Options);
    Column->addWidget(List, 1);

    {
        // Silences the signals of Fields itself, not those of the edits inside it.
        const QSignalBlocker Quiet(Fields);
        Fields->GoalEdit->setText(Start.GoalText);
        Fields->LevelEdit->setText(QStringLiteral("0"));
        Fields->MoneyEdit->setText(Start.MoneyText);
        Fields->MiragePriceEdit->setText(Start.MiragePriceText);
        Fields->StonePriceEdit->setText(Start.StonePriceText);
        // The parameter Setup has been moved from and hides the member of the same name, hence
        // this->. Kept values go over those of Start, and a value that was not kept leaves the one
        // from Start in place.
        if (this->Setup.Remembers)
            TakeBack();
    }
    // Has to follow TakeBack, which fills Told.
    List->Show(Told);
    setMinimumSize(minimumSizeHint());
    resize(OpeningSize.expandedTo(minimumSize()));

    for (TDigitEdit* Field :
         {Fields->GoalEdit, Fields->LevelEdit, Fields->MoneyEdit, Fields->MiragePriceEdit,
          Fields->StonePriceEdit, Options->WarningPercentEdit})
        Field->installEventFilter(this);
    // The connections are made after the fields are filled, so filling them starts no sweeps; the
    // single Recompute at the end of the constructor does the work once.
    connect(Fields, &TGuideFields::Edited, this, [this] { Recompute(true); });
    connect(Options, &TGuideOptions::WarningChanged, this, [this] { Recompute(false); });
    connect(Options, &TGuideOptions::OnTopChanged, this, &TGuideWindow::SetOnTop);
    // The tables were dropped when the sweep began, so after a cancel there is nothing to answer
    // from, and AgainAsked starts the climb over.
    connect(Advice, &TAdvicePanel::CancelAsked, this, [this] {
        StopSweep();
        Advice->ShowCancelled();
        EnableResults();
    });
    connect(Advice, &TAdvicePanel::AgainAsked, this, [this] { Recompute(false); });
    connect(Results->SuccessButton, &QPushButton::clicked, this, [this] { TellResult(true); });
    connect(Results->FailureButton, &QPushButton::clicked, this, [this] { TellResult(false); });
    connect(Results->UndoButton, &QPushButton::clicked, this, &TGuideWindow::Undo);
    connect(List, &TAttemptList::ClearAsked, this, &TGuideWindow::ClearAttempts);
    Watcher.setInterval(WatchInterval);
    connect(&Watcher, &QTimer::timeout, this, &TGuideWindow::WatchSweep);
    AddKeys();
    LetEnterPressButtons(this);

    // TakeBack ticked the box before its signal was connected, so the flag is set by hand here.
    SetOnTop(Options->OnTopBox->isChecked());
    Recompute(true);
}

TGuideWindow::~TGuideWindow() = default;

void TGuideWindow::AddKeys() {
    // Plain keys for the results, on the main keyboard and the keypad alike,
    // so that a player's other hand never leaves the game for long.
    const std::pair<QKeySequence, QPushButton*> Keys[] = {
        {QKeySequence(Qt::Key_Plus), Results->SuccessButton},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), Results->SuccessButton},
        {QKeySequence(Qt::Key_Minus), Results->FailureButton},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), Results->FailureButton},
        {QKeySequence(QKeySequence::Undo), Results->UndoButton}};
    for (const auto& [Key, Button] : Keys) {
        auto* Shortcut = new QShortcut(Key, this);
        connect(Shortcut, &QShortcut::activated, Button, [Button] {
            if (Button->isEnabled())
                Button->click();
        });
    }
}

void TGuideWindow::TakeBack() {
    const TGuideSettings Kept = TGuideSettings::Load();
    const std::pair<const std::optional<QString>&, TDigitEdit*> Texts[] = {
        {Kept.GoalText, Fields->GoalEdit},
        {Kept.LevelText, Fields->LevelEdit},
        {Kept.MoneyText, Fields->MoneyEdit},
        {Kept.MiragePriceText, Fields->MiragePriceEdit},
        {Kept.StonePriceText, Fields->StonePriceEdit},
        {Kept.WarningPercentText, Options->WarningPercentEdit}};
    for (const auto& [Text, Field] : Texts)
        if (Text)
            Field->setText(*Text);
    // Unlike the texts, a missing flag is set outright, to off.
    Options->OnTopBox->setChecked(Kept.OnTop.value_or(false));
    Options->WarnBox->setChecked(Kept.Warn.value_or(false));
    if (Kept.Attempts)
        Told = *Kept.Attempts;
    KeptPlace = Kept.Place;
}

void TGuideWindow::Remember() const {
    TGuideSettings Kept;
    // The first of each pair is a reference, so that the loop below writes into Kept.
    const std::pair<std::optional<QString>&, const TDigitEdit*> Texts[] = {
        {Kept.GoalText, Fields->GoalEdit},
        {Kept.LevelText, Fields->LevelEdit},
        {Kept.MoneyText, Fields->MoneyEdit},
        {Kept.MiragePriceText, Fields->MiragePriceEdit},
        {Kept.StonePriceText, Fields->StonePriceEdit},
        {Kept.WarningPercentText, Options->WarningPercentEdit}};
    // Each field as the user left it, even one that holds no valid value:
    // the next start reads it as it would be read now, and one it does not
    // take gives its default.
    for (const auto& [Text, Field] : Texts)
        Text = Field->text();
    Kept.OnTop = Options->OnTopBox->isChecked();
    Kept.Warn = Options->WarnBox->isChecked();
    Kept.Attempts = Told;
    // Qt moves a window by its frame's corner but resizes it without the frame. Keeping the same
    // mixture lets both be put back without the window shifting or growing by the frame's width.
    Kept.Place = QRect(frameGeometry().topLeft(), size());
    Kept.Save();
}

// KeptPlace is empty unless TakeBack found a place. The size passed on is the current one, so this
// belongs after the constructor's resize.
void TGuideWindow::PlaceBeside(const QWidget* Anchor) {
    PutAtKeptOrBeside(this, KeptPlace, Anchor, size());
}

// FieldEdited tells a change the user typed from one that follows from an attempt, an option or a
// finished sweep. It matters solely for tables with a rounded grid. Suppose such tables reach up
// to 1 000 000: if an attempt leaves 940 000, they still answer; if the user types 940 000, a new
// sweep is made for that sum.
void TGuideWindow::Recompute(bool FieldEdited) {
    const TGuideFields::TEachValue Each = Fields->ReadEach();
    if (!Each.Goal || !Each.Level || !Each.Money || !Each.MiragePrice || !Each.StonePrice) {
        // Any sweep still running is stopped as well, so it cannot replace the message later with
        // advice for old values.
        ShowNoAdvice(MissingText(Each));
        return;
    }
    const int Goal = *Each.Goal;
    const int Level = *Each.Level;
    const std::int64_t Money = *Each.Money;
    if (Level == Goal) {
        ShowNoAdvice(QStringOf("Цель ") + guidetext::Level(Goal) + QStringOf(" достигнута."));
        return;
    }
    const TRefinePrices Prices = TRefinePrices::OneStonePrice(*Each.MiragePrice, *Each.StonePrice);
    // The tables of the climb serve every money up to their top; a money the
    // user typed anew, below a top whose grid had to be rounded, gets a finer
    // grid of its own.
    if (Tables && Tables->Best.EndLevel() == Goal && Tables->Best.Prices() == Prices &&
        Tables->Best.Covers(Money) && Tables->CheapestPlanChances.Covers(Money) &&
        !(FieldEdited && Tables->Best.Grid().Rounded && Money != Tables->Best.Grid().Budget)) {
        StopSweep();
        ShowAnswer(Goal, Level, Money);
        return;
    }
    // The climb begins at MinLevel and not at the item's level, so one set of tables answers for
    // each level on the way. That is why the level is absent from the comparison below: editing it
    // leaves a matching sweep running, and the new level is read when the sweep ends.
    const TBudgetClimb Climb{MinLevel, Goal, Prices, Money, {}};
    if (Sweep && Sweep->Climb().EndLevel == Goal && Sweep->Climb().Prices == Prices &&
        Sweep->Climb().Budget == Money)
        return; // the sweep under way is this one's
    // Must stay the last step, as a quick sweep calls Recompute again from inside StartSweep.
    StartSweep(Climb);
}

void TGuideWindow::StartSweep(const TBudgetClimb& Climb) {
    StopSweep();
    // The tables of another climb or top go: they would only hold memory.
    Tables.reset();
    Sweep = std::make_unique<TAdviceSweep>(Climb, Setup.Sweeper);
    const auto Begin = std::chrono::steady_clock::now();
    // Blocks the window's thread for about Setup.QuickSweep at most. A sweep that ends within that
    // time shows its answer at once, without a flash of the progress display; a longer one is left
    // to the timer.
    while (!Sweep->Finished() && std::chrono::steady_clock::now() - Begin < Setup.QuickSweep)
        std::this_thread::sleep_for(QuickSweepLook);
    if (Sweep->Finished()) {
        WatchSweep();
        return;
    }
    Advice->ShowSweeping(Sweep->Progress());
    Advice->ShowWarning(QString());
    // Comes after the change to the panel, since EnableResults asks the panel which mode it has
    // chosen.
    EnableResults();
    Watcher.start();
}

void TGuideWindow::WatchSweep() {
    // The sweep may have been stopped already, and then there is nothing to take.
    if (!Sweep)
        return;
    if (!Sweep->Finished()) {
        Advice->ShowSweeping(Sweep->Progress());
        return;
    }
    Watcher.stop();
    Tables = Sweep->Take();
    // The sweep goes before Recompute is called, which could otherwise take it for one still under
    // way and return without an answer. The tables must be in place by then too, or the same climb
    // would be swept again.
    Sweep.reset();
    Recompute(false);
}

void TGuideWindow::StopSweep() {
    Watcher.stop();
    // Its destructor cancels the sweep and waits for the worker, which stops
    // within a few thousand of its steps.
    Sweep.reset();
}

void TGuideWindow::ShowAnswer(int Goal, int Level, std::int64_t Money) {
    // Two ways to have no advice: no answer for this state at all, or an answer without a best
    // attempt because the money pays for none.
    const std::optional<TAdvice> Answer = Advise(*Tables, Level, Money);
    if (!Answer) {
        ShowNoAdvice(QStringOf("—"));
        return;
    }
    if (!Answer->Best) {
        ShowNoAdvice(QStringOf("денег не хватает ни на одну попытку"));
        return;
    }
    // A free mode outranks rounding: the goal is then certain, however coarse the grid.
    const guidetext::TChanceKind Kind = Tables->Best.FreeMode() ? guidetext::TChanceKind::Certain
                                        : Answer->Rounded       ? guidetext::TChanceKind::LowerBound
                                                                : guidetext::TChanceKind::Exact;
    Advice->ShowAdvice(*Answer, Goal, Kind);
    const std::optional<int> Percent = Options->WarningPercent();
    // The percent becomes a fraction: 10 is compared as 0.1, so a chance of 0.08 warns and one of
    // exactly 0.1 does not. A certainty gives no warning whatever the threshold.
    const bool Below =
        Percent && Kind != guidetext::TChanceKind::Certain && Answer->BestChance < *Percent / 100.0;
    Advice->ShowWarning(Below
                            ? QStringOf("Шанс дойти до ") + guidetext::Level(Goal) +
                                  QStringOf(" ниже ") + QString::number(*Percent) + QStringOf(" %.")
                            : QString());
    EnableResults();
}

void TGuideWindow::ShowNoAdvice(const QString& Text) {
    StopSweep();
    Advice->ShowMessage(Text);
    Advice->ShowWarning(QString());
    EnableResults();
}

void TGuideWindow::EnableResults() {
    // Without a chosen mode there is no telling which attempt a result belongs to, so both result
    // buttons are off. Undo depends on Told alone and stays usable without advice.
    const bool Advised = Advice->ChosenMode().has_value();
    for (QPushButton* Button : {Results->SuccessButton, Results->FailureButton})
        Button->setEnabled(Advised);
    Results->UndoButton->setEnabled(!Told.empty());
}

void TGuideWindow::TellResult(bool Success) {
    const std::optional<TRefineMode> Mode = Advice->ChosenMode();
    // The fields are read again because they hold the state before the attempt. If one is invalid,
    // or the rules allow no such attempt, nothing changes and nothing is recorded.
    const TGuideFields::TEachValue Each = Fields->ReadEach();
    if (!Mode || !Each.Goal || !Each.Level || !Each.Money || !Each.MiragePrice || !Each.StonePrice)
        return;
    const TClimbState Before{*Each.Level, *Each.Money};
    const std::optional<TClimbState> After =
        StateAfter(Before, MinLevel, *Each.Goal, *Mode, Success,
                   TRefinePrices::OneStonePrice(*Each.MiragePrice, *Each.StonePrice));
    if (!After)
        return;
    Fields->ShowState(*After);
    // False because the money fell through the attempt and was not typed, so tables with a rounded
    // grid remain in use. This has to come before the chance is read, as it puts the advice for
    // the new state into the panel.
    Recompute(false);
    // The tables cover the money left, so the answer is there already.
    const double ChanceAfter = After->Level == *Each.Goal ? 1
                               : Advice->Shown()          ? Advice->Shown()->BestChance
                                                          : 0;
    Told.push_back({Before, *After, *Mode, Success, ChanceAfter});
    List->Append(Told.back());
    // Recompute set the buttons while Told still lacked this attempt; without a second call Undo
    // would stay off after the first result.
    EnableResults();
}

void TGuideWindow::Undo() {
    if (Told.empty())
        return;
    // A copy, because pop_back destroys the entry it comes from.
    const TClimbState Before = Told.back().Before;
    Told.pop_back();
    List->RemoveLast();
    Fields->ShowState(Before);
    // Only level and money go back; the goal and prices stay as they are now. The restored money
    // can exceed what the tables cover, and then a new sweep starts.
    Recompute(false);
    // Recompute returns without touching the buttons when a matching sweep is running, so they are
    // set here in any case.
    EnableResults();
}

void TGuideWindow::ClearAttempts() {
    // Clears the history alone: the fields and the advice stay, and with Told empty there is
    // nothing left to undo.
    Told.clear();
    List->Show(Told);
    EnableResults();
}

void TGuideWindow::SetOnTop(bool OnTop) {
    // Changing the flags hides the window even when nothing differs, so an unchanged setting
    // leaves early.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == OnTop)
        return;
    // A window's flags change only while it is hidden: it is shown again
    // where it was.
    const bool Shown = isVisible();
    // Hides the window, hence the visibility was read beforehand. During construction it is not
    // visible yet, and showing it is left to the caller.
    setWindowFlag(Qt::WindowStaysOnTopHint, OnTop);
    if (Shown)
        show();
}

bool TGuideWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::ShortcutOverride) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        // Shift does not count, as many keyboards need it for the plus sign, and neither does the
        // keypad. With Ctrl or Alt held, plus and minus are left to the field.
        const Qt::KeyboardModifiers Held =
            Key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        // Ctrl+Z in a field takes back the last result, not the field's
        // typing: the keys the guide names do the same wherever the focus
        // is.
        if (((Key->key() == Qt::Key_Plus || Key->key() == Qt::Key_Minus) && Held == 0) ||
            Key->matches(QKeySequence::Undo)) {
            // A field that accepted this event would get the key as typing. Ignoring it and
            // keeping it from the field lets the shortcut from AddKeys act instead, so plus and
            // minus are not typed into these fields.
            Event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TGuideWindow::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        // Goes through closeEvent, so Escape saves the state just as the close button does.
        close();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TGuideWindow::closeEvent(QCloseEvent* Event) {
    // Waits for the worker to stop before the state is saved. Saving happens here and not in the
    // destructor, so a window deleted without being closed keeps nothing.
    StopSweep();
    if (Setup.Remembers)
        Remember();
    QWidget::closeEvent(Event);
}
