/*
 * Shows one of two pages in a stack, the advice or a message, with a warning line below both.
 * ShowAdvice keeps a copy of the advice and fills the first page; ShowMessage drops that copy and
 * turns to the second, and ShowSweeping and ShowCancelled build on it by showing the controls they
 * need. The kept copy therefore tells whether advice is on view, and ChosenMode reads it together
 * with the radio buttons to answer which stone a result belongs to.
 */
#include "ui/guidewindow/AdvicePanel.h"

#include "base/Colour.h"
#include "ui/controls/PlacedControls.h"
#include "ui/look/QtColour.h"
#include "ui/look/QtText.h"
#include "ui/look/StoneLook.h"
#include "ui/look/WindowLook.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The bar counts in thousandths, since QProgressBar takes whole numbers: a share of 0.25 becomes
// 250.
constexpr int ProgressSteps = 1000;
constexpr int StonePixels = 16;
constexpr QSize BadgeSize{26, 26};

// The values are indexes into Pages, so the constructor must add the pages in this order.
enum TPage { pgAdvice, pgMessage };

QFont Bold(QFont Font, int Pixels = 0) {
    Font.setBold(true);
    if (Pixels > 0)
        Font.setPixelSize(Pixels);
    return Font;
}

QLabel* WrappedLabel(QWidget* Parent) {
    auto* Label = new QLabel(Parent);
    Label->setWordWrap(true);
    Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return Label;
}

QLabel* ChanceLabel(QWidget* Parent) {
    auto* Label = new QLabel(Parent);
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return Label;
}

// The array is indexed by mode, and the button group makes the choices exclusive whatever parent
// the layouts give them.
std::array<QRadioButton*, RefineModeCount> MakeChoices(QWidget* Parent) {
    std::array<QRadioButton*, RefineModeCount> Made{};
    auto* Group = new QButtonGroup(Parent);
    for (TRefineMode Mode : AllModes) {
        Made[Mode] = new QRadioButton(stonelook::Name(Mode), Parent);
        Made[Mode]->setToolTip(QStringOf("«Успех» и «Неудача» записываются для этого камня"));
        Group->addButton(Made[Mode], int(Mode));
    }
    return Made;
}

std::array<QLabel*, RefineModeCount> MakeChances(QWidget* Parent) {
    std::array<QLabel*, RefineModeCount> Made{};
    for (QLabel*& Label : Made)
        Label = ChanceLabel(Parent);
    return Made;
}

// Changes a copy of the palette and sets it back, so the widget's other colours stay as they were.
void SetTextColour(QWidget* Widget, const QColor& Colour) {
    QPalette Palette = Widget->palette();
    Palette.setColor(QPalette::WindowText, Colour);
    Widget->setPalette(Palette);
}

} // namespace

TAdvicePanel::TAdvicePanel(QWidget* Parent)
    : QWidget(Parent), Pages(new QStackedWidget(this)), NextAttempt(new QLabel(this)),
      StoneBadge(new QLabel(this)), StoneWords(new QLabel(this)), BestChance(WrappedLabel(this)),
      Choices(MakeChoices(this)), ChoiceChances(MakeChances(this)),
      CheapestPlanChance(ChanceLabel(this)), RoundingNote(WrappedLabel(this)),
      Message(WrappedLabel(this)), Progress(PlacedProgressBar(this, {})),
      CancelButton(PlacedButton(this, {}, "Отмена")),
      AgainButton(PlacedButton(this, {}, "Посчитать снова")), Warning(WrappedLabel(this)) {
    setObjectName(QStringLiteral("AdvicePanel"));
    setFont(WindowFont());
    NextAttempt->setFont(Bold(font()));
    StoneBadge->setFixedSize(BadgeSize);
    StoneBadge->setAlignment(Qt::AlignCenter);
    StoneBadge->setFont(Bold(font(), StonePixels));
    StoneBadge->setAutoFillBackground(true);
    StoneWords->setFont(Bold(font(), StonePixels));
    BestChance->setFont(Bold(font()));
    Progress->setRange(0, ProgressSteps);
    SetTextColour(Warning, NoteColour());
    // The bold font must be set before the line's height is measured from its metrics.
    Warning->setFont(Bold(font()));
    // Its line is there when empty too, so that nothing below it moves as
    // the warning comes and goes.
    Warning->setMinimumHeight(Warning->fontMetrics().height());

    // Made without a parent: the stack takes ownership when the page is added below. Widgets
    // created as children of the panel move to the page when its layouts take them in.
    auto* AdvicePage = new QWidget;
    auto* StoneRow = new QHBoxLayout;
    StoneRow->addWidget(StoneBadge);
    StoneRow->addWidget(StoneWords, 1);
    auto* Each = new QGridLayout;
    Each->setVerticalSpacing(0);
    // The mode's value is its grid row, so the caption of the cheapest plan goes to row
    // RefineModeCount, past the stones.
    for (TRefineMode Mode : AllModes) {
        Each->addWidget(Choices[Mode], int(Mode), 0);
        Each->addWidget(ChoiceChances[Mode], int(Mode), 1);
    }
    Each->addWidget(new QLabel(QStringOf("самая дешёвая в среднем стратегия"), this),
                    RefineModeCount, 0);
    Each->addWidget(CheapestPlanChance, RefineModeCount, 1);
    Each->setColumnStretch(0, 1);
    auto* AdviceColumn = new QVBoxLayout(AdvicePage);
    AdviceColumn->setContentsMargins({});
    AdviceColumn->setSpacing(3);
    AdviceColumn->addWidget(NextAttempt);
    AdviceColumn->addLayout(StoneRow);
    AdviceColumn->addWidget(BestChance);
    AdviceColumn->addWidget(new QLabel(QStringOf("Шанс с каждым камнем сейчас:"), this));
    AdviceColumn->addLayout(Each);
    AdviceColumn->addWidget(RoundingNote);
    AdviceColumn->addStretch(1);

    auto* MessagePage = new QWidget;
    auto* SweepRow = new QHBoxLayout;
    SweepRow->addWidget(Progress, 1);
    SweepRow->addWidget(CancelButton);
    SweepRow->addWidget(AgainButton);
    SweepRow->addStretch(0);
    auto* MessageColumn = new QVBoxLayout(MessagePage);
    MessageColumn->setContentsMargins({});
    MessageColumn->addWidget(Message);
    MessageColumn->addLayout(SweepRow);
    MessageColumn->addStretch(1);

    Pages->addWidget(AdvicePage);
    Pages->addWidget(MessagePage);
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(8, 4, 8, 4);
    Column->addWidget(Pages);
    Column->addWidget(Warning);

    connect(CancelButton, &QPushButton::clicked, this, &TAdvicePanel::CancelAsked);
    connect(AgainButton, &QPushButton::clicked, this, &TAdvicePanel::AgainAsked);
    // Starts on an empty message page, with the progress bar and both buttons hidden, until the
    // owner shows something.
    ShowMessage(QString());
    ShowWarning(QString());
}

void TAdvicePanel::ShowAdvice(const TAdvice& Shown, int Goal, guidetext::TChanceKind Kind) {
    Advice = Shown;
    // Without a best stone the page falls back to rmNoStones for display, though ChosenMode still
    // returns none then.
    const TRefineMode Best = Shown.Best.value_or(rmNoStones);
    NextAttempt->setText(QStringOf("Попытка ") + guidetext::Level(Shown.Level) + QStringOf(" → ") +
                         guidetext::Level(Shown.Level + 1));
    ShowStone(Best);
    BestChance->setText(QStringOf("Шанс дойти до ") + guidetext::Level(Goal) + QStringOf(": ") +
                        guidetext::Chance(Shown.BestChance, Kind));
    for (TRefineMode Mode : AllModes) {
        const bool Affordable = Shown.Affordable[Mode];
        Choices[Mode]->setEnabled(Affordable);
        ChoiceChances[Mode]->setText(Affordable ? guidetext::Chance(Shown.ModeChance[Mode], Kind)
                                                : QStringOf("не хватает денег"));
        // The plain font has to be set as well, because another stone may have been the best one
        // at the last call.
        const QFont Marked = Mode == Best ? Bold(font()) : font();
        Choices[Mode]->setFont(Marked);
        ChoiceChances[Mode]->setFont(Marked);
    }
    // Checking one button of the exclusive group clears the rest, so new advice replaces the
    // user's earlier choice with the advised stone.
    Choices[Best]->setChecked(true);
    // This chance takes its kind from the rounding alone, not from Kind, which goes with the other
    // chances.
    CheapestPlanChance->setText(guidetext::Chance(Shown.CheapestPlanChance,
                                                  Shown.Rounded ? guidetext::TChanceKind::LowerBound
                                                                : guidetext::TChanceKind::Exact));
    RoundingNote->setText(Shown.Rounded ? QStringOf("Денег так много, что цены округлены: шансы "
                                                    "не меньше показанных.")
                                        : QString());
    Pages->setCurrentIndex(pgAdvice);
}

void TAdvicePanel::ShowStone(TRefineMode Mode) {
    const QColor Colour = stonelook::Colour(Mode);
    QPalette Palette = StoneBadge->palette();
    Palette.setColor(QPalette::Window, Colour);
    Palette.setColor(QPalette::WindowText, QColorOf(clWindowBackground));
    StoneBadge->setPalette(Palette);
    StoneBadge->setText(stonelook::Letter(Mode));
    SetTextColour(StoneWords, Colour);
    StoneWords->setText(stonelook::Name(Mode));
}

void TAdvicePanel::ShowMessage(const QString& Text) {
    // Drops the advice, so Shown and ChosenMode report none while a message is up.
    Advice.reset();
    Message->setText(Text);
    Progress->hide();
    CancelButton->hide();
    AgainButton->hide();
    Pages->setCurrentIndex(pgMessage);
}

void TAdvicePanel::ShowSweeping(double Done) {
    // ShowMessage hides the bar and the buttons, so it must come before the calls that show them.
    ShowMessage(QStringOf("Считается совет…"));
    Progress->setValue(int(Done * ProgressSteps));
    Progress->show();
    CancelButton->show();
}

void TAdvicePanel::ShowCancelled() {
    ShowMessage(QStringOf("Расчёт отменён."));
    AgainButton->show();
}

void TAdvicePanel::ShowWarning(const QString& Text) {
    Warning->setText(Text);
}

// Returns the checked stone if the money pays for it, else the advised one. A button may stay
// checked behind the message page, which is why the kept advice is tested first.
std::optional<TRefineMode> TAdvicePanel::ChosenMode() const {
    if (!Advice || !Advice->Best)
        return std::nullopt;
    for (TRefineMode Mode : AllModes)
        if (Choices[Mode]->isChecked() && Advice->Affordable[Mode])
            return Mode;
    return Advice->Best;
}
