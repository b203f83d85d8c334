/*
 * Lays out the guide's options and reports changes to them. Ticking a box or altering the percent
 * sends a signal; for the warning that signal carries no value, and its receiver asks
 * WarningPercent, which reads the widgets afresh each time, so no separate copy of the threshold
 * has to be kept in step.
 */
#include "ui/guidewindow/GuideOptions.h"

#include "ui/controls/DigitEdit.h"
#include "ui/controls/PlacedControls.h"
#include "ui/controls/UpDown.h"
#include "ui/guidewindow/GuideReadings.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int PercentFieldWidth = 28;
constexpr QSize ArrowsSize{16, 21};
constexpr int FieldHeight = 21;
constexpr int DefaultWarningPercent = 10;
// "99" is the longest percent the field takes.
constexpr int PercentFieldMaxLength = 2;

} // namespace

// Members are initialised in the order the class declares them, and the arrows are handed
// WarningPercentEdit, so the field must stay declared ahead of them.
TGuideOptions::TGuideOptions(QWidget* Parent)
    : QWidget(Parent), OnTopBox(new QCheckBox(QStringOf("поверх других окон"), this)),
      WarnBox(new QCheckBox(QStringOf("предупредить, если шанс ниже"), this)),
      WarningPercentEdit(
          PlacedField(this, {}, QString::number(DefaultWarningPercent), PercentFieldMaxLength)),
      WarningPercentArrows(PlacedArrows(this, {}, WarningPercentEdit,
                                        guidereading::LeastWarningPercent,
                                        guidereading::MostWarningPercent, DefaultWarningPercent)),
      WarningPercentNote(PlacedNote(this, {}, 0)) {
    setFont(WindowFont());
    OnTopBox->setObjectName(QStringLiteral("OnTopBox"));
    WarnBox->setObjectName(QStringLiteral("WarnBox"));
    WarningPercentEdit->setObjectName(QStringLiteral("WarningPercentEdit"));
    WarningPercentEdit->setFixedSize(PercentFieldWidth, FieldHeight);
    WarningPercentArrows->setFixedSize(ArrowsSize);

    auto* WarnRow = new QHBoxLayout;
    WarnRow->setSpacing(0);
    WarnRow->addWidget(WarnBox);
    WarnRow->addSpacing(4);
    WarnRow->addWidget(WarningPercentEdit);
    WarnRow->addWidget(WarningPercentArrows);
    WarnRow->addSpacing(4);
    WarnRow->addWidget(new QLabel(QStringLiteral("%"), this));
    WarnRow->addSpacing(6);
    // The stretch of 1 gives the note the row's spare width, so the controls before it stay packed
    // to the left.
    WarnRow->addWidget(WarningPercentNote, 1);
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(8, 2, 8, 2);
    Column->setSpacing(2);
    Column->addWidget(OnTopBox);
    Column->addLayout(WarnRow);

    connect(OnTopBox, &QCheckBox::toggled, this, &TGuideOptions::OnTopChanged);
    connect(WarnBox, &QCheckBox::toggled, this, &TGuideOptions::WarningChanged);
    // textChanged comes for setText as well as for typing, so a percent put back from the settings
    // refreshes the note too.
    connect(WarningPercentEdit, &QLineEdit::textChanged, this, [this] {
        ShowPercentNote();
        emit WarningChanged();
    });
}

std::optional<int> TGuideOptions::WarningPercent() const {
    // With the box ticked, "10" gives 10 and "0" gives nothing, as it lies below the least percent
    // of 1.
    if (!WarnBox->isChecked())
        return std::nullopt;
    return guidereading::WarningPercent(WarningPercentEdit->text()).Value;
}

// The note follows the text alone, whether or not WarnBox is ticked.
void TGuideOptions::ShowPercentNote() {
    WarningPercentNote->setText(guidereading::WarningPercent(WarningPercentEdit->text()).Note);
}
