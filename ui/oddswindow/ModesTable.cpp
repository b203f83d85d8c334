/*
 * Fills a table with one column a refining mode and one row a figure: attempts, money and the
 * chance within the budget. Without a stone price the money rows count the mirages alone; with
 * one, the same rows are relabelled and count mirages and stones together. Show first writes the
 * row texts, then every figure, then puts dashes over those that rest on an unknown price or
 * budget, and last marks the cheapest mode. That order matters, since each step overwrites cells
 * or tips of the one before.
 */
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
// The line break puts the mark on a second line of the heading, under the mode's name.
constexpr const char* CheapestMark = "\n★ дешевле всех";
constexpr const char* CheapestByMiragesTip = "Самый дешёвый режим по средней стоимости миражей.";
constexpr const char* CheapestByWholeCostTip =
    "Самый дешёвый режим по средней стоимости миражей и камней вместе.";
// Stands in the chance row where the money and the budget are known but the report holds no
// chance.
constexpr const char* FreeMiragesTip =
    "При цене миража 0 бюджет не ограничивает число попыток: подъём всегда дойдёт до конца.";
// Shown for a figure that is unknown or does not apply, such as the stones' cost in a mode without
// stones.
constexpr const char* NoFigure = "—";

// The tip is a QString because one of them is put together at run time, with a price in it.
struct TRowText {
    const char* Label;
    QString Tip;
};

using TRowTexts = std::array<TRowText, TModesTable::orRowCount>;

// The rows as they read while no stone price is given: the money is the
// mirages', the stones are in roubles as a run reckons them.
TRowTexts MirageRowTexts() {
    // The entries must stand in the order of TRow, because the rows are looked up by its values.
    return {{
        {"Попыток в среднем", QStringOf("Столько попыток (и миражей) уходит на подъём в среднем, "
                                        "если повторять его много раз.")},
        {"Попыток, P50 (5 из 10)", QStringOf("В половине случаев хватит этого числа попыток.")},
        {"Попыток, P90 (9 из 10)", QStringOf("В 9 случаях из 10 хватит этого числа попыток.")},
        {"Попыток, P99 (99 из 100)", QStringOf("В 99 случаях из 100 хватит этого числа попыток.")},
        {"Миражи в среднем", QStringOf("Столько в среднем стоят миражи подъёма по цене миража, "
                                       "в валюте игры.")},
        {"Миражи, P50 (5 из 10)",
         QStringOf("В половине случаев на миражи уйдёт не больше этого, в валюте игры.")},
        {"Миражи, P90 (9 из 10)",
         QStringOf("В 9 случаях из 10 на миражи уйдёт не больше этого, в валюте игры.")},
        // The stone's price as the run's stone cost is reckoned, with the
        // user's decimal separator.
        {"Камни в среднем, руб", QStringOf("Столько в среднем стоят особые камни подъёма в "
                                           "рублях, по ") +
                                     oddstext::Real(double(StonePriceRub), 2) +
                                     QStringOf(" руб за попытку, как считает главное окно; без "
                                               "камней их не нужно.")},
        {"Шанс уложиться в бюджет",
         QStringOf("Вероятность дойти до конечного уровня, истратив не больше бюджета: на "
                   "миражи и, когда задана цена камня, на камни.")},
    }};
}

// The rows as they read with a stone price: the money is the whole cost in
// the game's money, as the budget pays it.
TRowTexts WholeCostRowTexts() {
    // Only the four rows whose meaning changes are replaced; the attempts and the chance read the
    // same either way. The MirageCost rows then hold the whole cost, despite their names.
    TRowTexts Texts = MirageRowTexts();
    Texts[TModesTable::orMeanMirageCost] = {
        "Стоимость в среднем",
        QStringOf("Столько в среднем стоит подъём: миражи и камни вместе, по ценам миража и "
                  "камня, в валюте игры.")};
    Texts[TModesTable::orP50MirageCost] = {
        "Стоимость, P50 (5 из 10)",
        QStringOf("В половине случаев на миражи и камни вместе уйдёт не больше этого, в валюте "
                  "игры.")};
    Texts[TModesTable::orP90MirageCost] = {
        "Стоимость, P90 (9 из 10)",
        QStringOf("В 9 случаях из 10 на миражи и камни вместе уйдёт не больше этого, в валюте "
                  "игры.")};
    Texts[TModesTable::orMeanStoneCost] = {
        "Камни в среднем",
        QStringOf("Столько в среднем стоят камни подъёма по цене камня, в валюте игры; без камней "
                  "их не нужно.")};
    return Texts;
}

// The rows' labels, and their tips on every cell.
void ShowRowTexts(QTableWidget* Table, const TRowTexts& Texts) {
    // The heading items and the cells must exist by now: item() and verticalHeaderItem() give null
    // for an empty place, and nothing here checks for it.
    for (int Row = 0; Row < TModesTable::orRowCount; ++Row) {
        QTableWidgetItem* Heading = Table->verticalHeaderItem(Row);
        Heading->setText(QStringOf(Texts[Row].Label));
        Heading->setToolTip(Texts[Row].Tip);
        for (TRefineMode Mode : AllModes)
            Table->item(Row, int(Mode))->setToolTip(Texts[Row].Tip);
    }
}

} // namespace

// CopyAction is made from Table, so Table has to be initialised before it. The heading items are
// set before ShowRowTexts writes into them.
TModesTable::TModesTable(QWidget* Parent)
    : QWidget(Parent),
      Table(PlacedTable(this, rect(), orRowCount, int(AllModes.size()), RowLabelWidth)),
      CopyAction(LetCopyCells(Table)) {
    setMinimumSize(LeastSize);
    Table->setAccessibleName(
        QStringOf("Четыре режима: попытки, стоимость и шанс уложиться в бюджет"));
    for (int Row = 0; Row < orRowCount; ++Row)
        Table->setVerticalHeaderItem(Row, new QTableWidgetItem);
    for (TRefineMode Mode : AllModes)
        Table->setHorizontalHeaderItem(int(Mode), new QTableWidgetItem(oddstext::ModeName(Mode)));
    ShowRowTexts(Table, MirageRowTexts());
}

// No layout holds the table, so it is fitted to the panel by hand at each new size.
void TModesTable::resizeEvent(QResizeEvent*) {
    Table->setGeometry(rect());
}

// Goes back to the mirage labels whatever was shown before. Writing the row texts again also takes
// away a free-mirages tip that Show may have left in the chance row.
void TModesTable::ShowNone() {
    ShowRowTexts(Table, MirageRowTexts());
    for (int Row = 0; Row < orRowCount; ++Row)
        for (TRefineMode Mode : AllModes)
            Table->item(Row, int(Mode))->setText(QStringOf(NoFigure));
    MarkCheapest(std::nullopt, false);
}

void TModesTable::Show(const std::array<TOddsReport, AllModes.size()>& Reports,
                       const TPricesShown& Prices) {
    auto Set = [this](TRow Row, TRefineMode Mode, const QString& Value) {
        Table->item(Row, int(Mode))->setText(Value);
    };
    // StonePriceGiven alone decides what the rows mean. A price may be given and still have no
    // value: the rows then read as whole costs, but their money is dashes.
    const bool WholeCost = Prices.StonePriceGiven;
    const TRowTexts Texts = WholeCost ? WholeCostRowTexts() : MirageRowTexts();
    ShowRowTexts(Table, Texts);
    // The money is known where every price it counts is.
    const bool MoneyKnown = Prices.MiragePriceKnown && (!WholeCost || Prices.StonePrice);
    // With no value the stone counts as 0 in the sums below; the cells this would make wrong are
    // overwritten after the loop.
    const std::int64_t Stone = Prices.StonePrice.value_or(0);
    std::array<long double, AllModes.size()> MeanMoney{};
    for (TRefineMode Mode : AllModes) {
        const TOddsReport& Odds = Reports[Mode];
        const bool Stones = ModeRule(Mode).ReportsStoneCost;
        Set(orMeanAttempts, Mode, oddstext::Real(double(Odds.Mean), 2));
        Set(orP50Attempts, Mode, oddstext::Count(Odds.Quantiles[P50Index].Attempts));
        Set(orP90Attempts, Mode, oddstext::Count(Odds.Quantiles[P90Index].Attempts));
        Set(orP99Attempts, Mode, oddstext::Count(Odds.Quantiles[P99Index].Attempts));
        if (WholeCost) {
            // Every attempt its mirage and, in a stone mode, its stone.
            const std::int64_t AttemptPrice = Odds.Price + (Stones ? Stone : 0);
            // The price of an attempt is fixed within a mode, so a quantile of the cost is the
            // same quantile of the attempts times that price: 120 attempts at 5 000 a mirage and
            // 20 000 a stone cost 3 000 000.
            auto Whole = [AttemptPrice](const TAttemptsCost& Cost) {
                return QStringOf(GroupDigits(ProductText(Cost.Attempts, AttemptPrice)));
            };
            MeanMoney[Mode] = Odds.Mean * static_cast<long double>(AttemptPrice);
            Set(orP50MirageCost, Mode, Whole(Odds.Quantiles[P50Index]));
            Set(orP90MirageCost, Mode, Whole(Odds.Quantiles[P90Index]));
            Set(orMeanStoneCost, Mode,
                Stones ? oddstext::Real(double(Odds.Mean * static_cast<long double>(Stone)), 0)
                       : QStringOf(NoFigure));
        } else {
            auto Mirages = [](const TAttemptsCost& Cost) {
                return QStringOf(GroupDigits(Cost.MirageCost));
            };
            // The report already holds the mirages' cost, so nothing is multiplied here, and the
            // stones stay out of the comparison of modes.
            MeanMoney[Mode] = Odds.MeanMirageCost;
            Set(orP50MirageCost, Mode, Mirages(Odds.Quantiles[P50Index]));
            Set(orP90MirageCost, Mode, Mirages(Odds.Quantiles[P90Index]));
            Set(orMeanStoneCost, Mode,
                Stones ? oddstext::Real(double(Odds.MeanStoneCostRub), 2) : QStringOf(NoFigure));
        }
        // MeanMoney is what the cheapest mode is chosen by, so the row shown and the mark agree in
        // both cases.
        Set(orMeanMirageCost, Mode, oddstext::Real(double(MeanMoney[Mode]), 0));
        Set(orChanceWithinBudget, Mode,
            Odds.Within ? oddstext::Percent(Odds.Within->Chance) : QStringOf(NoFigure));
        // Set for each mode on its own, over the tip ShowRowTexts gave the whole row.
        Table->item(orChanceWithinBudget, int(Mode))
            ->setToolTip(Odds.Within ? Texts[orChanceWithinBudget].Tip : QStringOf(FreeMiragesTip));
    }
    // The mean cost of the stones is not among these rows: it does not depend on the mirage price.
    if (!MoneyKnown)
        for (TRow Row : {orMeanMirageCost, orP50MirageCost, orP90MirageCost})
            for (TRefineMode Mode : AllModes)
                Set(Row, Mode, QStringOf(NoFigure));
    // Without a stone price given this row is in roubles from the report and stays as it is.
    if (WholeCost && !Prices.StonePrice)
        for (TRefineMode Mode : AllModes)
            Set(orMeanStoneCost, Mode, QStringOf(NoFigure));
    if (!MoneyKnown || !Prices.BudgetKnown)
        for (TRefineMode Mode : AllModes) {
            // The tip goes back to the plain one too: a dash for an unknown price or budget must
            // not claim that the mirages are free.
            Set(orChanceWithinBudget, Mode, QStringOf(NoFigure));
            Table->item(orChanceWithinBudget, int(Mode))
                ->setToolTip(Texts[orChanceWithinBudget].Tip);
        }
    // Where the cheapest costs nothing, every mode is as cheap: none marked.
    std::optional<TRefineMode> Cheapest;
    if (MoneyKnown) {
        // The place in MeanMoney is the mode's number, hence the cast back. Of equal costs the
        // first mode is taken, so at most one is marked.
        const auto Least = std::min_element(MeanMoney.begin(), MeanMoney.end());
        if (*Least > 0)
            Cheapest = TRefineMode(Least - MeanMoney.begin());
    }
    MarkCheapest(Cheapest, WholeCost);
}

// Goes through all the modes, not just the new cheapest, so that the mark of the call before is
// cleared. With no Cheapest the comparison is false for each mode, and none stays marked.
void TModesTable::MarkCheapest(std::optional<TRefineMode> Cheapest, bool ByWholeCost) {
    for (TRefineMode Mode : AllModes) {
        const bool Marked = Cheapest == Mode;
        QTableWidgetItem* Heading = Table->horizontalHeaderItem(int(Mode));
        Heading->setText(oddstext::ModeName(Mode) + (Marked ? QStringOf(CheapestMark) : QString()));
        Heading->setToolTip(!Marked       ? QString()
                            : ByWholeCost ? QStringOf(CheapestByWholeCostTip)
                                          : QStringOf(CheapestByMiragesTip));
        // Starts from the table's own font each time, so that a cell marked before loses its bold.
        QFont Font = Table->font();
        Font.setBold(Marked);
        Table->item(orMeanMirageCost, int(Mode))->setFont(Font);
    }
}
