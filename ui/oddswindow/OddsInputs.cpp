#include "ui/oddswindow/OddsInputs.h"

#include "ui/controls/ChoiceBox.h"
#include "ui/controls/DigitEdit.h"
#include "ui/controls/FieldNumber.h"
#include "ui/controls/PlacedControls.h"
#include "ui/controls/UpDown.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/OddsTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <initializer_list>
#include <limits>

namespace {

constexpr QPoint StartLabelPlace{8, 8};
constexpr QRect StartFieldArea{8, 27, 65, 21};
constexpr QRect StartArrowsArea{73, 27, 16, 21};
constexpr QPoint StartNotePlace{8, 51};
constexpr QPoint EndLabelPlace{120, 8};
constexpr QRect EndFieldArea{120, 27, 65, 21};
constexpr QRect EndArrowsArea{185, 27, 16, 21};
constexpr QPoint EndNotePlace{120, 51};
constexpr QPoint PriceLabelPlace{232, 8};
constexpr QRect PriceFieldArea{232, 27, 80, 21};
constexpr QPoint PriceNotePlace{232, 51};
constexpr QPoint BudgetLabelPlace{376, 8};
constexpr QRect BudgetFieldArea{376, 27, 120, 21};
constexpr QPoint BudgetNotePlace{376, 51};
constexpr QPoint ModeLabelPlace{508, 8};
constexpr QRect ModeChoiceArea{508, 27, 150, 21};

// What the fields, their notes and the mode choice take; as high as that
// always, as wide at least.
constexpr QSize PanelSize{668, 70};
constexpr int NoteWidth = 104;
// "не больше 2 147 483 647" reaches to the budget's field.
constexpr int PriceNoteWidth = 140;
constexpr int BudgetNoteWidth = 280;
// The levels and the price are read as ParseInt32 reads them; its longest
// number is "-2147483648".
constexpr int Int32FieldMaxLength = 11;
// The budget is a count of up to 9 223 372 036 854 775 807.
constexpr int CountFieldMaxLength = 19;
constexpr const char* DefaultBudgetText = "400000000";
constexpr const char* PlanChoiceName = "лучшая стратегия";
constexpr TNumberLimits StartLevelLimits{MinLevel, MaxStartLevel, true};
constexpr TNumberLimits EndLevelLimits{MinEndLevel, MaxLevel, true};
// The price and the budget take whatever their types hold.
constexpr TNumberLimits PriceLimits{0, std::numeric_limits<std::int32_t>::max()};
constexpr TNumberLimits BudgetLimits{0, std::numeric_limits<std::int64_t>::max()};

// The mode choice in the fields' colours.
QComboBox* PlacedModeChoice(QWidget* Parent, TRefineMode Mode) {
    QComboBox* Choice = FieldLookChoice(Parent);
    Choice->setGeometry(ModeChoiceArea);
    for (TRefineMode Each : AllModes)
        Choice->addItem(oddstext::ModeName(Each));
    Choice->setCurrentIndex(int(Mode));
    return Choice;
}

} // namespace

TOddsInputs::TOddsInputs(const TOddsStart& Start, QWidget* Parent)
    : QWidget(Parent),
      StartLevelEdit(PlacedField(this, StartFieldArea, Start.StartText, Int32FieldMaxLength)),
      StartLevelArrows(
          PlacedArrows(this, StartArrowsArea, StartLevelEdit, MinLevel, MaxStartLevel, MinLevel)),
      EndLevelEdit(PlacedField(this, EndFieldArea, Start.EndText, Int32FieldMaxLength)),
      EndLevelArrows(
          PlacedArrows(this, EndArrowsArea, EndLevelEdit, MinEndLevel, MaxLevel, MaxLevel)),
      PriceEdit(PlacedField(this, PriceFieldArea, Start.PriceText, Int32FieldMaxLength)),
      BudgetEdit(
          PlacedField(this, BudgetFieldArea, QStringOf(DefaultBudgetText), CountFieldMaxLength)),
      StartLevelNote(PlacedNote(this, StartNotePlace, NoteWidth)),
      EndLevelNote(PlacedNote(this, EndNotePlace, NoteWidth)),
      PriceNote(PlacedNote(this, PriceNotePlace, PriceNoteWidth)),
      BudgetNote(PlacedNote(this, BudgetNotePlace, BudgetNoteWidth)),
      ModeChoice(PlacedModeChoice(this, Start.Mode)), LastMode(Start.Mode) {
    setMinimumWidth(PanelSize.width());
    setFixedHeight(PanelSize.height());
    // Sized to their texts in the window's font.
    setFont(WindowFont());
    // Each label names its field (to a screen reader too) and takes the
    // focus to it by its underlined letter, Alt+Н and so on.
    const struct {
        QPoint Place;
        const char* Caption;
        QWidget* Field;
    } Labels[] = {{StartLabelPlace, "&Начальный уровень", StartLevelEdit},
                  {EndLabelPlace, "&Конечный уровень", EndLevelEdit},
                  {PriceLabelPlace, "&Цена миража", PriceEdit},
                  {BudgetLabelPlace, "&Бюджет", BudgetEdit},
                  {ModeLabelPlace, "&Режим графика и серии", ModeChoice}};
    for (const auto& Label : Labels) {
        QLabel* Made = PlacedLabel(this, Label.Place, Label.Caption);
        Made->setBuddy(Label.Field);
        Made->adjustSize();
    }
    // A closed choice on Linux reads out its item as its name; its label
    // goes with it as well.
    ModeChoice->setAccessibleName(QStringOf("Режим графика и серии"));
    StartLevelArrows->setAccessibleName(QStringOf("Начальный уровень, стрелки"));
    EndLevelArrows->setAccessibleName(QStringOf("Конечный уровень, стрелки"));
    for (TDigitEdit* Field : {StartLevelEdit, EndLevelEdit, PriceEdit, BudgetEdit}) {
        // A typed minus stays, for the note to say why it is wrong.
        Field->TakeMinusSign();
        connect(Field, &QLineEdit::textChanged, this, &TOddsInputs::Edited);
    }
    connect(ModeChoice, &QComboBox::currentIndexChanged, this, [this] {
        if (!PlanChosen())
            LastMode = TRefineMode(ModeChoice->currentIndex());
        emit ModeChosen();
    });
}

std::optional<TOddsInputs::TValues> TOddsInputs::Read() {
    const TEachValue Each = ReadEach();
    if (!Each.Levels || !Each.Price || !Each.Budget)
        return std::nullopt;
    return TValues{Each.Levels->Start, Each.Levels->End, *Each.Price, *Each.Budget};
}

TOddsInputs::TEachValue TOddsInputs::ReadEach() {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::int32_t Price = 0;
    std::int64_t Budget = 0;
    const TNumberReading StartRead = ReadFieldInt32(StartLevelEdit, Start);
    const TNumberReading EndRead = ReadFieldInt32(EndLevelEdit, End);
    const TNumberReading PriceRead = ReadFieldInt32(PriceEdit, Price);
    const TNumberReading BudgetRead = ReadFieldCount(BudgetEdit, Budget);
    const bool StartInRange =
        StartRead == TNumberReading::Number && Start >= MinLevel && Start <= MaxStartLevel;
    const bool EndInRange =
        EndRead == TNumberReading::Number && End >= MinEndLevel && End <= MaxLevel;
    const bool Ordered = !StartInRange || !EndInRange || Start < End;
    const bool PriceValid = PriceRead == TNumberReading::Number && Price >= 0;
    const bool BudgetValid = BudgetRead == TNumberReading::Number;

    StartLevelNote->setText(QStringOf(NumberNote(StartRead, Start, StartLevelLimits)));
    EndLevelNote->setText(!EndInRange ? QStringOf(NumberNote(EndRead, End, EndLevelLimits))
                          : !Ordered  ? QStringOf("больше начального")
                                      : QString());
    PriceNote->setText(QStringOf(NumberNote(PriceRead, Price, PriceLimits)));
    BudgetNote->setText(!BudgetValid ? QStringOf(NumberNote(BudgetRead, Budget, BudgetLimits))
                        : PriceValid && Price == 0 ? FreeMiragesNote()
                                                   : QString());

    TEachValue Each;
    if (StartInRange && EndInRange && Ordered)
        Each.Levels = TEachValue::TLevels{int(Start), int(End)};
    if (PriceValid)
        Each.Price = Price;
    if (BudgetValid)
        Each.Budget = Budget;
    return Each;
}

QString TOddsInputs::FreeMiragesNote() const {
    // With a stone price the stones still cost.
    return StonesPriced ? QStringOf("без камней при цене 0 не ограничивает")
                        : QStringOf("при цене 0 не ограничивает");
}

TRefineMode TOddsInputs::Mode() const {
    return LastMode;
}

void TOddsInputs::OfferPlan(bool Offered) {
    const bool Offering = ModeChoice->count() > int(AllModes.size());
    if (Offered == Offering)
        return;
    if (Offered) {
        ModeChoice->addItem(QStringOf(PlanChoiceName));
        return;
    }
    // Back to the mode before, and only then without the plan, so that the
    // choice never passes through another mode on the way.
    if (PlanChosen())
        ModeChoice->setCurrentIndex(int(LastMode));
    ModeChoice->removeItem(int(AllModes.size()));
}

void TOddsInputs::ChoosePlan() {
    if (ModeChoice->count() > int(AllModes.size()))
        ModeChoice->setCurrentIndex(int(AllModes.size()));
}

bool TOddsInputs::PlanChosen() const {
    return ModeChoice->currentIndex() == int(AllModes.size());
}

void TOddsInputs::SetStonesPriced(bool Priced) {
    StonesPriced = Priced;
}

void TOddsInputs::LockClimb(bool Locked, QWidget* FocusTo) {
    const std::initializer_list<QWidget*> Climb = {StartLevelEdit, StartLevelArrows, EndLevelEdit,
                                                   EndLevelArrows, ModeChoice};
    // Qt would hand the focus of a control being disabled on along the tab
    // order, into a field whose text a key then replaces.
    for (QWidget* Control : Climb)
        if (Locked && FocusTo && window()->focusWidget() == Control)
            FocusTo->setFocus(Qt::OtherFocusReason);
    for (QWidget* Control : Climb)
        Control->setEnabled(!Locked);
}

void TOddsInputs::TakeMainFields(const QString& StartText, const QString& EndText,
                                 const QString& PriceText) {
    {
        // Between the two levels the climb may read as none (the start above
        // the old end); the figures are worked out once both are in.
        const QSignalBlocker StartQuiet(StartLevelEdit);
        const QSignalBlocker EndQuiet(EndLevelEdit);
        const QSignalBlocker PriceQuiet(PriceEdit);
        if (StartLevelEdit->isEnabled())
            StartLevelEdit->setText(StartText);
        if (EndLevelEdit->isEnabled())
            EndLevelEdit->setText(EndText);
        // A series of the cheapest plan holds the price that made the plan.
        if (PriceEdit->isEnabled())
            PriceEdit->setText(PriceText);
    }
    emit Edited();
}
