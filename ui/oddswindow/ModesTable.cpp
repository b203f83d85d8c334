#include "ui/oddswindow/ModesTable.h"

#include "ui/controls/CopyableCells.h"
#include "ui/controls/PlacedTable.h"
#include "ui/oddswindow/OddsTexts.h"

#include <QTableWidget>

#include <algorithm>

namespace {

// Nine rows of the window's font and the headings of two lines, and four
// columns of costs in the billions.
constexpr QSize LeastSize{660, 228};
constexpr const char* CheapestMark = "\n★ дешевле всех";
constexpr const char* CheapestTip = "Самый дешёвый режим по средней стоимости миражей.";
constexpr const char* FreeMiragesTip =
    "При цене миража 0 бюджет не ограничивает число попыток: подъём всегда дойдёт до конца.";
constexpr const char* NoFigure = "—";

struct TRowText {
    const char* Label;
    QString Tip;
};

std::array<TRowText, TModesTable::orRowCount> RowTexts() {
    return {{
        {"Попыток в среднем", QStringOf("Столько попыток (и миражей) уходит на подъём в среднем, "
                                        "если повторять его много раз.")},
        {"Попыток, P50 (5 из 10)", QStringOf("В половине случаев хватит этого числа попыток.")},
        {"Попыток, P90 (9 из 10)", QStringOf("В 9 случаях из 10 хватит этого числа попыток.")},
        {"Попыток, P99 (99 из 100)", QStringOf("В 99 случаях из 100 хватит этого числа попыток.")},
        {"Миражи в среднем",
         QStringOf("Столько в среднем стоят миражи подъёма по указанной цене.")},
        {"Миражи, P50 (5 из 10)", QStringOf("В половине случаев на миражи уйдёт не больше этого.")},
        {"Миражи, P90 (9 из 10)", QStringOf("В 9 случаях из 10 на миражи уйдёт не больше этого.")},
        // The stone's price as the run's stone cost is reckoned, with the
        // user's decimal separator.
        {"Камни в среднем, руб", QStringOf("Столько в среднем стоят особые камни подъёма, по ") +
                                     oddstext::Real(double(StonePriceRub), 2) +
                                     QStringOf(" руб за попытку; без камней их не нужно.")},
        {"Шанс уложиться в бюджет",
         QStringOf("Вероятность дойти до конечного уровня, истратив не больше бюджета: на "
                   "миражи и, когда задана цена камня, на камни.")},
    }};
}

} // namespace

TModesTable::TModesTable(QWidget* Parent)
    : QWidget(Parent),
      Table(PlacedTable(this, rect(), orRowCount, int(AllModes.size()), RowLabelWidth)),
      CopyAction(LetCopyCells(Table)) {
    setMinimumSize(LeastSize);
    const auto Texts = RowTexts();
    for (int Row = 0; Row < orRowCount; ++Row) {
        auto* Heading = new QTableWidgetItem(QStringOf(Texts[Row].Label));
        Heading->setToolTip(Texts[Row].Tip);
        Table->setVerticalHeaderItem(Row, Heading);
        for (TRefineMode Mode : AllModes)
            Table->item(Row, int(Mode))->setToolTip(Texts[Row].Tip);
    }
    for (TRefineMode Mode : AllModes)
        Table->setHorizontalHeaderItem(int(Mode), new QTableWidgetItem(oddstext::ModeName(Mode)));
}

void TModesTable::resizeEvent(QResizeEvent*) {
    Table->setGeometry(rect());
}

void TModesTable::ShowNone() {
    for (int Row = 0; Row < orRowCount; ++Row)
        for (TRefineMode Mode : AllModes)
            Table->item(Row, int(Mode))->setText(QStringOf(NoFigure));
    for (TRefineMode Mode : AllModes) {
        QTableWidgetItem* Heading = Table->horizontalHeaderItem(int(Mode));
        Heading->setText(oddstext::ModeName(Mode));
        Heading->setToolTip(QString());
        QFont Font = Table->font();
        Table->item(orMeanMirageCost, int(Mode))->setFont(Font);
    }
}

void TModesTable::Show(const std::array<TOddsReport, AllModes.size()>& Reports, bool PriceKnown,
                       bool BudgetKnown) {
    auto Set = [this](TRow Row, TRefineMode Mode, const QString& Value) {
        Table->item(Row, int(Mode))->setText(Value);
    };
    auto Mirages = [](const TAttemptsCost& Cost) {
        return QStringOf(GroupDigits(Cost.MirageCost));
    };
    const QString WithinTip = RowTexts()[orChanceWithinBudget].Tip;
    long double Cheapest = Reports[0].MeanMirageCost;
    for (TRefineMode Mode : AllModes) {
        const TOddsReport& Odds = Reports[Mode];
        Set(orMeanAttempts, Mode, oddstext::Real(double(Odds.Mean), 2));
        Set(orP50Attempts, Mode, oddstext::Count(Odds.Quantiles[P50Index].Attempts));
        Set(orP90Attempts, Mode, oddstext::Count(Odds.Quantiles[P90Index].Attempts));
        Set(orP99Attempts, Mode, oddstext::Count(Odds.Quantiles[P99Index].Attempts));
        Set(orMeanMirageCost, Mode, oddstext::Real(double(Odds.MeanMirageCost), 0));
        Set(orP50MirageCost, Mode, Mirages(Odds.Quantiles[P50Index]));
        Set(orP90MirageCost, Mode, Mirages(Odds.Quantiles[P90Index]));
        Set(orMeanStoneCost, Mode,
            ModeRule(Mode).ReportsStoneCost ? oddstext::Real(double(Odds.MeanStoneCostRub), 2)
                                            : QStringOf(NoFigure));
        Set(orChanceWithinBudget, Mode,
            Odds.Within ? oddstext::Percent(Odds.Within->Chance) : QStringOf(NoFigure));
        Table->item(orChanceWithinBudget, int(Mode))
            ->setToolTip(Odds.Within ? WithinTip : QStringOf(FreeMiragesTip));
        Cheapest = std::min(Cheapest, Odds.MeanMirageCost);
    }
    if (!PriceKnown)
        for (TRow Row : {orMeanMirageCost, orP50MirageCost, orP90MirageCost})
            for (TRefineMode Mode : AllModes)
                Set(Row, Mode, QStringOf(NoFigure));
    if (!PriceKnown || !BudgetKnown)
        for (TRefineMode Mode : AllModes) {
            Set(orChanceWithinBudget, Mode, QStringOf(NoFigure));
            Table->item(orChanceWithinBudget, int(Mode))->setToolTip(WithinTip);
        }
    for (TRefineMode Mode : AllModes) {
        const TOddsReport& Odds = Reports[Mode];
        const bool Marked = PriceKnown && Odds.Price > 0 && Odds.MeanMirageCost == Cheapest;
        QTableWidgetItem* Heading = Table->horizontalHeaderItem(int(Mode));
        Heading->setText(oddstext::ModeName(Mode) + (Marked ? QStringOf(CheapestMark) : QString()));
        Heading->setToolTip(Marked ? QStringOf(CheapestTip) : QString());
        QFont Font = Table->font();
        Font.setBold(Marked);
        Table->item(orMeanMirageCost, int(Mode))->setFont(Font);
    }
}
