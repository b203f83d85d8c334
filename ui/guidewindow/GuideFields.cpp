/*
 * Lays out the number fields of the guide and turns their texts into values. A change to a field's
 * text, typed or made by an arrow, emits Edited; the owner can then call ReadEach, which parses
 * the five fields, leaves out what is not valid and rewrites the note line to say why. ShowState
 * goes the other way, writing a level and money into the fields with their signals blocked so that
 * Edited stays quiet.
 */
#include "ui/guidewindow/GuideFields.h"

#include "rules/RefineRules.h"
#include "ui/controls/DigitEdit.h"
#include "ui/controls/PlacedControls.h"
#include "ui/controls/UpDown.h"
#include "ui/guidewindow/GuideReadings.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStringList>

namespace {

constexpr int LevelFieldWidth = 36;
constexpr int PriceFieldWidth = 80;
constexpr QSize ArrowsSize{16, 21};
constexpr int FieldHeight = 21;

TDigitEdit* Field(QWidget* Parent, int MaxLength, int Width) {
    TDigitEdit* Made = PlacedField(Parent, {}, QString(), MaxLength);
    Made->setFixedHeight(FieldHeight);
    // A width of 0 leaves the field free to stretch with its columns, as the money field does.
    if (Width > 0)
        Made->setFixedWidth(Width);
    return Made;
}

TUpDown* Arrows(QWidget* Parent, TDigitEdit* Buddy, int Least, int Most) {
    TUpDown* Made = PlacedArrows(Parent, {}, Buddy, Least, Most, Least);
    Made->setFixedSize(ArrowsSize);
    return Made;
}

// A field with its arrows right beside it, as one cell of the grid.
QHBoxLayout* WithArrows(TDigitEdit* Edit, TUpDown* Arrows) {
    auto* Row = new QHBoxLayout;
    Row->setSpacing(0);
    Row->addWidget(Edit);
    Row->addWidget(Arrows);
    Row->addStretch(1);
    return Row;
}

// "цель: от 1 до 12" where Note says something.
void AddNote(QStringList& Notes, const char* Field, const QString& Note) {
    // An empty note adds nothing, so the joined line has no stray separators.
    if (!Note.isEmpty())
        Notes.append(QStringOf(Field) + QStringOf(": ") + Note);
}

} // namespace

TGuideFields::TGuideFields(QWidget* Parent)
    : QWidget(Parent), GoalEdit(Field(this, guidereading::Int32FieldMaxLength, LevelFieldWidth)),
      GoalArrows(Arrows(this, GoalEdit, MinEndLevel, MaxLevel)),
      LevelEdit(Field(this, guidereading::Int32FieldMaxLength, LevelFieldWidth)),
      LevelArrows(Arrows(this, LevelEdit, MinLevel, MaxLevel)),
      MoneyEdit(Field(this, guidereading::CountFieldMaxLength, 0)),
      MiragePriceEdit(Field(this, guidereading::Int32FieldMaxLength, PriceFieldWidth)),
      StonePriceEdit(Field(this, guidereading::CountFieldMaxLength, PriceFieldWidth)),
      Note(PlacedNote(this, {}, 0)) {
    setFont(WindowFont());
    GoalEdit->setObjectName(QStringLiteral("GoalEdit"));
    LevelEdit->setObjectName(QStringLiteral("LevelEdit"));
    MoneyEdit->setObjectName(QStringLiteral("MoneyEdit"));
    MiragePriceEdit->setObjectName(QStringLiteral("MiragePriceEdit"));
    StonePriceEdit->setObjectName(QStringLiteral("StonePriceEdit"));
    Note->setObjectName(QStringLiteral("FieldsNote"));
    Note->setFixedHeight(Note->height());

    auto* Grid = new QGridLayout(this);
    Grid->setContentsMargins(8, 6, 8, 2);
    Grid->setHorizontalSpacing(6);
    Grid->setVerticalSpacing(2);
    const auto Caption = [this](const char* Text, QWidget* Buddy) {
        auto* Label = new QLabel(QStringOf(Text), this);
        // The buddy makes the letter marked with & in the caption a shortcut that moves the focus
        // to the field.
        Label->setBuddy(Buddy);
        return Label;
    };
    Grid->addWidget(Caption("&Цель +", GoalEdit), 0, 0);
    Grid->addLayout(WithArrows(GoalEdit, GoalArrows), 0, 1);
    Grid->addWidget(Caption("&Сейчас +", LevelEdit), 0, 2);
    Grid->addLayout(WithArrows(LevelEdit, LevelArrows), 0, 3);
    Grid->addWidget(Caption("&Денег осталось", MoneyEdit), 1, 0, 1, 2);
    Grid->addWidget(MoneyEdit, 1, 2, 1, 2);
    Grid->addWidget(Caption("Цена &миража", MiragePriceEdit), 2, 0);
    Grid->addWidget(MiragePriceEdit, 2, 1);
    Grid->addWidget(Caption("Цена &камня", StonePriceEdit), 2, 2);
    Grid->addWidget(StonePriceEdit, 2, 3);
    Grid->addWidget(Note, 3, 0, 1, 4);
    Grid->setColumnStretch(3, 1);

    // textChanged fires for changes made in code too, unlike textEdited; that is how a step of the
    // arrows reaches Edited.
    for (TDigitEdit* Edit : {GoalEdit, LevelEdit, MoneyEdit, MiragePriceEdit, StonePriceEdit})
        connect(Edit, &QLineEdit::textChanged, this, &TGuideFields::Edited);
}

// Also rewrites the note line, which clears it once nothing is wrong.
TGuideFields::TEachValue TGuideFields::ReadEach() {
    const auto Goal = guidereading::GoalLevel(GoalEdit->text());
    const auto Level = guidereading::ItemLevel(LevelEdit->text());
    const auto Money = guidereading::Money(MoneyEdit->text());
    const auto Mirage = guidereading::MiragePrice(MiragePriceEdit->text());
    const auto Stone = guidereading::StonePrice(StonePriceEdit->text());
    // Compared only when both levels are valid: with goal 10, level 12 is above it and is withheld
    // below, while level 10 passes.
    const bool AboveGoal = Goal.Value && Level.Value && *Level.Value > *Goal.Value;
    QStringList Notes;
    AddNote(Notes, "цель", Goal.Note);
    // A level above the goal can be valid by itself, so this note takes the place of its own.
    AddNote(Notes, "сейчас", AboveGoal ? QStringOf("не выше цели") : Level.Note);
    // An empty money field is no mistake: the advice asks for it.
    AddNote(Notes, "деньги", MoneyEdit->text().isEmpty() ? QString() : Money.Note);
    AddNote(Notes, "мираж", Mirage.Note);
    AddNote(Notes, "камень", Stone.Note);
    Note->setText(Notes.join(QStringLiteral("; ")));

    TEachValue Each;
    Each.Goal = Goal.Value;
    if (!AboveGoal)
        Each.Level = Level.Value;
    Each.Money = Money.Value;
    Each.MiragePrice = Mirage.Value;
    // Two things are told apart here: whether the field reads as valid, and the price in it, which
    // a valid empty field does not have.
    Each.StonePriceValid = Stone.Value.has_value();
    if (Stone.Value)
        Each.StonePrice = *Stone.Value;
    return Each;
}

void TGuideFields::ShowState(const TClimbState& State) {
    // Both fields are silenced before either is written, so nobody is told of the new level while
    // the old money still stands. The blockers restore the signals when the method returns.
    const QSignalBlocker LevelQuiet(LevelEdit);
    const QSignalBlocker MoneyQuiet(MoneyEdit);
    LevelEdit->setText(QString::number(State.Level));
    MoneyEdit->setText(QString::number(State.Money));
}
