#include "ui/oddswindow/FrontierTable.h"

#include "ui/controls/CopyableCells.h"
#include "ui/controls/PlacedTable.h"
#include "ui/look/StoneLook.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/OddsTexts.h"
#include "ui/oddswindow/PlanStrip.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr const char* Headings[TFrontierTable::fcColumnCount] = {"цена камня", "стратегия",
                                                                 "попыток", "камней"};
constexpr const char* MarkedTip =
    "Введённая цена камня попадает в эту строку: её стратегия и есть лучшая.";
constexpr int RowHeight = 22;
constexpr int PricesWidth = 170;
constexpr int AttemptsWidth = 78;
constexpr int StonesWidth = 66;
// Room for the vertical scroll bar and the table's border.
constexpr int ScrollBarRoom = 20;
const QColor MarkedBackground(60, 80, 150);

// The least whole price at or above a bound, and the greatest below one.
long double FirstWholeFrom(long double Bound) {
    // A bound that is itself whole belongs to the row: 12 345.2 gives 12 346, but 500 gives 500.
    return std::ceil(Bound);
}
long double LastWholeBelow(long double Bound) {
    // Not floor, which would keep a whole bound and name it in two adjoining rows: 500 gives 499
    // here, and 56 788.3 gives 56 788.
    return std::ceil(Bound) - 1;
}

QString WholePrice(long double Price) {
    return oddstext::Real(double(Price), 0);
}

// From a billion on a price is given short.
constexpr long double Billion = 1e9L;
constexpr long double Trillion = 1e12L;

// A whole price of at least a thousand to three significant digits, half
// up: 9 996 000 000 gives 10 000 000 000.
long double ThreeSignificant(long double Price) {
    long double Step = 1;
    while (Price >= 1000 * Step)
        Step *= 10;
    const long double Rest = std::fmod(Price, Step);
    return Price - Rest + (2 * Rest >= Step ? Step : 0);
}

// A price to three significant digits in billions or trillions from a
// billion on, so that the column keeps its width: "12,1 млрд". It is rounded
// before its unit and decimals are chosen, so that a price just under a
// power of ten reads "10,0 млрд" or "1,00 трлн", never with a digit more.
QString ShortPrice(long double Price) {
    if (Price < Billion)
        return WholePrice(Price);
    const long double Rounded = ThreeSignificant(Price);
    const bool Trillions = Rounded >= Trillion;
    const double Scaled = double(Rounded / (Trillions ? Trillion : Billion));
    const int Decimals = Scaled < 10 ? 2 : Scaled < 100 ? 1 : 0;
    return oddstext::Real(Scaled, Decimals) + QStringOf(Trillions ? " трлн" : " млрд");
}

} // namespace

QString FrontierPricesText(const TFrontierRow& Row, TPriceDigits Digits) {
    const auto Price = Digits == TPriceDigits::All ? WholePrice : ShortPrice;
    const long double First = FirstWholeFrom(Row.StonePriceFrom);
    if (std::isinf(Row.StonePriceTo))
        return QStringOf("от ") + Price(First);
    const long double Last = LastWholeBelow(Row.StonePriceTo);
    if (Last < First)
        return QStringOf("около ") + oddstext::Real(double(Row.StonePriceFrom), 1);
    return QStringOf("от ") + Price(First) + QStringOf(" до ") + Price(Last);
}

TFrontierTable::TFrontierTable(QWidget* Parent)
    : QWidget(Parent), Title(new QLabel(this)),
      Table(PlacedTable(this, QRect(), 0, fcColumnCount, 0)) {
    setFont(WindowFont());
    Title->setWordWrap(true);
    for (int Column = 0; Column < fcColumnCount; ++Column)
        Table->setHorizontalHeaderItem(Column, new QTableWidgetItem(QStringOf(Headings[Column])));
    // The window's grid, but as many rows as there are plans, scrolled, each
    // as high as a strip, and the columns as wide as their figures.
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(RowHeight);
    QHeaderView* Header = Table->horizontalHeader();
    Header->setSectionResizeMode(QHeaderView::Fixed);
    Header->setSectionResizeMode(fcPlan, QHeaderView::Stretch);
    Header->resizeSection(fcPrices, PricesWidth);
    Header->resizeSection(fcAttempts, AttemptsWidth);
    Header->resizeSection(fcStones, StonesWidth);
    // The plan's column never narrower than a strip of twelve cells can be.
    Table->setMinimumWidth(PricesWidth + AttemptsWidth + StonesWidth + ScrollBarRoom +
                           TPlanStrip(TPlanStrip::lnHidden).minimumSizeHint().width());
    // The scroll bar in the desktop's colours, where its arrows show.
    KeepDesktopColours(Table->verticalScrollBar());
    LetCopyCells(Table);
    Table->setAccessibleName(QStringOf("Самые дешёвые стратегии по цене камня"));

    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(8, 4, 8, 6);
    Column->addWidget(Title);
    Column->addWidget(Table, 1);
}

void TFrontierTable::ShowFrontier(std::vector<TFrontierRow> Rows, std::int32_t MiragePrice) {
    Shown = std::move(Rows);
    Marked.reset();
    Title->setText(QStringOf("Самые дешёвые стратегии по цене камня (цена миража ") +
                   oddstext::Count(MiragePrice) + QStringOf("): ") +
                   oddstext::Counted(std::int64_t(Shown.size()), oddstext::PlansWord));
    Table->setRowCount(int(Shown.size()));
    for (int Row = 0; Row < int(Shown.size()); ++Row) {
        const TFrontierRow& Plan = Shown[std::size_t(Row)];
        const QString Texts[fcColumnCount] = {FrontierPricesText(Plan, TPriceDigits::Short),
                                              QString(),
                                              oddstext::Real(double(Plan.MeanAttempts), 2),
                                              oddstext::Real(double(Plan.MeanStones), 2)};
        for (int Column = 0; Column < fcColumnCount; ++Column) {
            auto* Cell = new QTableWidgetItem(Texts[Column]);
            Cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(Row, Column, Cell);
        }
        Table->item(Row, fcPrices)->setToolTip(PricesTip(Row, false));
        // Copied, the prices keep every digit and the plan is its letters.
        Table->item(Row, fcPrices)
            ->setData(CopyTextRole, FrontierPricesText(Plan, TPriceDigits::All));
        Table->item(Row, fcPlan)->setData(CopyTextRole, stonelook::Letters(Plan.Plan));
        auto* Strip = new TPlanStrip(TPlanStrip::lnHidden);
        Strip->setContentsMargins(0, 0, 0, 0);
        Strip->ShowPlan(Plan.Plan);
        Table->setCellWidget(Row, fcPlan, Strip);
    }
}

void TFrontierTable::ShowNone() {
    Shown.clear();
    Marked.reset();
    Table->setRowCount(0);
    Title->setText(QStringOf("Самые дешёвые стратегии по цене камня: —"));
}

// Finds the row by its half-open interval, then moves the mark. With rows from 0 to 1 000 and from
// 1 000 to 5 000, a price of 1 000 marks the second. Without a price, or with one that no row
// holds, the old mark is taken off and none is set.
void TFrontierTable::MarkPrice(std::optional<std::int64_t> StonePrice) {
    std::optional<int> Now;
    if (StonePrice)
        for (int Row = 0; Row < int(Shown.size()); ++Row) {
            const TFrontierRow& Plan = Shown[std::size_t(Row)];
            const auto Price = static_cast<long double>(*StonePrice);
            // At a bound the plan taken is the one cheapest just above it.
            if (Price >= Plan.StonePriceFrom && Price < Plan.StonePriceTo)
                Now = Row;
        }
    // The old mark goes before the new one is set, so a row that stays marked ends up marked.
    if (Marked && *Marked < Table->rowCount())
        SetRowMarked(*Marked, false);
    Marked = Now;
    if (Marked) {
        SetRowMarked(*Marked, true);
        Table->scrollToItem(Table->item(*Marked, fcPrices), QAbstractItemView::PositionAtCenter);
    }
}

void TFrontierTable::SetRowMarked(int Row, bool On) {
    QFont Font = Table->font();
    Font.setBold(On);
    for (int Column = 0; Column < fcColumnCount; ++Column) {
        QTableWidgetItem* Cell = Table->item(Row, Column);
        Cell->setFont(Font);
        Cell->setBackground(On ? QBrush(MarkedBackground) : QBrush());
        Cell->setToolTip(On ? QStringOf(MarkedTip) : QString());
    }
    QTableWidgetItem* Prices = Table->item(Row, fcPrices);
    const QString Text = FrontierPricesText(Shown[std::size_t(Row)], TPriceDigits::Short);
    Prices->setText(On ? QStringOf("▶ ") + Text : Text);
    Prices->setToolTip(PricesTip(Row, On));
}

QString TFrontierTable::PricesTip(int Row, bool Marked) const {
    // Every digit of the prices, which the cell may give in billions.
    const QString Exact = QStringOf("Цена камня ") +
                          FrontierPricesText(Shown[std::size_t(Row)], TPriceDigits::All) +
                          QStringOf(".");
    return Marked ? Exact + QStringOf(" ") + QStringOf(MarkedTip) : Exact;
}
