/*
 * Shows the climb plan of least mean cost for one stone price, and phrases how much it saves
 * against the cheapest single mode. The panel works nothing out itself: an edit of the price field
 * goes out as Edited, the price is read back through ReadStonePrice, and the outcome is put on
 * show by ShowPlan, ShowNoPrice or ShowNone. Those three write to the same strip, figure labels
 * and saving line, so each of them sets or clears all of these and nothing of the previous state
 * stays behind.
 */
#include "ui/oddswindow/PlanPanel.h"

#include "ui/controls/DigitEdit.h"
#include "ui/controls/FieldNumber.h"
#include "ui/controls/PlacedControls.h"
#include "ui/look/StoneLook.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/FigureLabel.h"
#include "ui/oddswindow/OddsTexts.h"
#include "ui/oddswindow/PlanStrip.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A price of up to 10^15 has 16 digits; a few more reach the note that says
// so rather than being cut off unseen.
constexpr int StonePriceMaxLength = 19;
constexpr int StonePriceFieldWidth = 130;
constexpr int NoteWidth = 130;
// Zero lies within the limits, so a typed 0 is a price, unlike an empty field, which means none.
constexpr TNumberLimits StonePriceLimits{0, MaxStonePrice, false, "10¹⁵"};
constexpr const char* NoPriceHint =
    "Введите цену камня: здесь появится самая дешёвая в среднем стратегия — "
    "какой камень брать на каждом уровне.";
constexpr const char* NoFigure = "—";
// Below a saving of 1 % one decimal shows it.
constexpr double WholePercentFrom = 1;

// "только камень мироздания", "без камней".
QString AloneName(TRefineMode Mode) {
    return Mode == rmNoStones ? oddstext::ModeName(Mode)
                              : QStringOf("только ") + oddstext::ModeName(Mode);
}

} // namespace

QString SavingText(const TPlanReport& Report) {
    const QString Alone = AloneName(Report.CheapestSingleMode);
    // The cost check also keeps the division below from a zero divisor.
    if (Report.Plan.SingleMode() == Report.CheapestSingleMode || Report.CheapestSingleModeCost <= 0)
        return QStringOf("то же, что ") + Alone;
    // A plan costing 850 against 1000 for the single mode gives 100 * (1 - 0.85) = 15, shown
    // without decimals.
    const double Percent = double(100 * (1 - Report.MeanTotalCost / Report.CheapestSingleModeCost));
    // A saving under 0.1 % is raised to 0.1, so 0.03 reads as 0.1 and a plan that differs from the
    // single mode never claims a saving of zero.
    const QString Shown = Percent >= WholePercentFrom ? oddstext::Real(Percent, 0)
                                                      : oddstext::Real(std::max(Percent, 0.1), 1);
    return QStringOf("на ") + Shown + QStringOf(" % дешевле, чем ") + Alone;
}

TPlanPanel::TPlanPanel(QWidget* Parent)
    : QWidget(Parent), StonePriceEdit(PlacedField(this, {}, QString(), StonePriceMaxLength)),
      StonePriceNote(PlacedNote(this, {}, NoteWidth)),
      Strip(new TPlanStrip(TPlanStrip::lnShown, this)), MeanCost(FigureLabel(this)),
      MeanAttempts(FigureLabel(this)), MeanStones(FigureLabel(this)), Quantiles(FigureLabel(this)),
      Saving(new QLabel(this)) {
    setObjectName(QStringLiteral("PlanPanel"));
    setFont(WindowFont());
    StonePriceEdit->setFixedWidth(StonePriceFieldWidth);
    StonePriceEdit->TakeMinusSign();
    StonePriceNote->setFixedWidth(NoteWidth);

    auto* Title = new QLabel(QStringOf("Лучшая стратегия"), this);
    QFont TitleFont = font();
    TitleFont.setBold(true);
    Title->setFont(TitleFont);

    // The note below the field, as the other fields of the window have it.
    auto* PriceRow = new QGridLayout;
    auto* PriceLabel = new QLabel(QStringOf("Цена ка&мня"), this);
    PriceLabel->setBuddy(StonePriceEdit);
    PriceRow->addWidget(PriceLabel, 0, 0);
    PriceRow->addWidget(StonePriceEdit, 0, 1);
    PriceRow->addWidget(StonePriceNote, 1, 1);
    auto* PriceHint =
        new QLabel(QStringOf("одна для трёх камней, в той же валюте, что и мираж"), this);
    PriceHint->setWordWrap(true);
    PriceRow->addWidget(PriceHint, 0, 2);
    PriceRow->setColumnStretch(2, 1);

    auto* Figures = new QGridLayout;
    const std::pair<const char*, QLabel*> Rows[] = {
        {"Стоимость в среднем, миражи и камни", MeanCost},
        {"Попыток (миражей) в среднем", MeanAttempts},
        {"Камней в среднем", MeanStones},
        {"Попыток, P50 / P90 / P99", Quantiles},
    };
    int Row = 0;
    for (const auto& [Caption, Value] : Rows) {
        Figures->addWidget(new QLabel(QStringOf(Caption), this), Row, 0);
        Figures->addWidget(Value, Row++, 1);
    }
    // The empty third column takes the spare width, which keeps the values next to their captions.
    Figures->setColumnStretch(2, 1);

    Saving->setWordWrap(true);

    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(8, 6, 8, 6);
    Column->addWidget(Title);
    Column->addLayout(PriceRow);
    Column->addWidget(Strip);
    Column->addWidget(stonelook::MakeLegend(this));
    Column->addLayout(Figures);
    Column->addWidget(Saving);

    // textChanged fires for text set by code as well as for typing, so filling the field from
    // outside also emits Edited.
    connect(StonePriceEdit, &QLineEdit::textChanged, this, &TPlanPanel::Edited);
    // Comes last because it writes to the strip and labels built above; the field starts empty,
    // and this is the matching state.
    ShowNoPrice();
}

// Has three outcomes: an empty field is valid without a price, a number that draws no note is
// valid with its price, and anything else is invalid and leaves its reason in the note. The note
// is rewritten on each call, so an old complaint goes once the text is corrected.
TPlanPanel::TStonePrice TPlanPanel::ReadStonePrice() {
    if (StonePriceEdit->text().isEmpty()) {
        StonePriceNote->clear();
        return {true, std::nullopt};
    }
    std::int64_t Price = 0;
    const TNumberReading Reading = ReadFieldCount(StonePriceEdit, Price);
    const std::string Note = NumberNote(Reading, Price, StonePriceLimits);
    StonePriceNote->setText(QStringOf(Note));
    if (!Note.empty())
        return {false, std::nullopt};
    return {true, Price};
}

void TPlanPanel::ShowPlan(const TPlanReport& Report) {
    std::vector<QString> Tips;
    // One tip per level, in the order of Report.Levels; a target level of 5 begins with "+4 → +5".
    for (const TPlanLevel& Level : Report.Levels)
        Tips.push_back(
            QStringLiteral("+%1 → +%2: ").arg(Level.TargetLevel - 1).arg(Level.TargetLevel) +
            oddstext::ModeName(Level.Mode) + QStringOf(", в среднем ") +
            oddstext::RealCounted(double(Level.MeanAttempts), 2, oddstext::AttemptsWord) +
            QStringOf(" на этом уровне"));
    Strip->ShowPlan(Report.Plan, std::move(Tips));
    MeanCost->setText(oddstext::Real(double(Report.MeanTotalCost), 0));
    MeanAttempts->setText(oddstext::Real(double(Report.Mean), 2));
    MeanStones->setText(oddstext::Real(double(Report.MeanStones), 2));
    Quantiles->setText(oddstext::Count(Report.Quantiles[P50Index]) + QStringLiteral(" / ") +
                       oddstext::Count(Report.Quantiles[P90Index]) + QStringLiteral(" / ") +
                       oddstext::Count(Report.Quantiles[P99Index]));
    Saving->setText(SavingText(Report));
    // The saving stands out in bold; ShowNoPrice puts the plain font back for its hint, as both
    // share this label.
    QFont Bold = font();
    Bold.setBold(true);
    Saving->setFont(Bold);
}

// Unlike ShowNoPrice, leaves dashes in the figures and no hint, since here the trouble lies in a
// field's content. The font of the saving line can stay as it is, because whatever next writes
// text there sets the font too.
void TPlanPanel::ShowNone() {
    Strip->Clear();
    for (QLabel* Figure : {MeanCost, MeanAttempts, MeanStones, Quantiles})
        Figure->setText(QStringOf(NoFigure));
    Saving->clear();
}

void TPlanPanel::ShowNoPrice() {
    Strip->Clear();
    for (QLabel* Figure : {MeanCost, MeanAttempts, MeanStones, Quantiles})
        Figure->clear();
    Saving->setText(QStringOf(NoPriceHint));
    Saving->setFont(font());
}
