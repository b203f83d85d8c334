/*
 * Paints the plan as a colour map and puts a line of text in its place when there is nothing to
 * paint. ShowAnswer hands the answer to Plot, which works out the choices, then copies them cell
 * by cell into Cells as numbers that the gradient turns into colours. ShowMessage empties Plot and
 * Cells together, so the hover text and the picture agree. The legend takes its colours from the
 * same function as the cells.
 */
#include "ui/oddswindow/BudgetMap.h"

#include "ui/look/StoneLook.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/OddsTexts.h"

#include <limits>

namespace {

// Green, a hue none of the stones has.
const QColor NearlyEqualColour(110, 190, 110);

QColor CellColour(int Value) {
    // NearlyEqualCell is one past the last mode, so it is sorted out before the cast to
    // TRefineMode.
    return Value == TBudgetMap::NearlyEqualCell ? NearlyEqualColour
                                                : stonelook::Colour(TRefineMode(Value));
}

// The gradient's levels fall on the cells' values 0 .. 4, each a colour of
// its own, never a blend.
QCPColorGradient StoneGradient() {
    QCPColorGradient Gradient;
    Gradient.clearColorStops();
    // Stops lie at Value / NearlyEqualCell: with four modes at 0, 0.25, 0.5, 0.75 and 1, one for
    // each level set below.
    for (int Value = 0; Value <= TBudgetMap::NearlyEqualCell; ++Value)
        Gradient.setColorStopAt(double(Value) / TBudgetMap::NearlyEqualCell, CellColour(Value));
    Gradient.setLevelCount(TBudgetMap::NearlyEqualCell + 1);
    // Cells without a mode hold NaN and let the background through.
    Gradient.setNanHandling(QCPColorGradient::nhTransparent);
    return Gradient;
}

QCPColorMap* StoneCells(QCustomPlot* Plot) {
    auto* Map = new QCPColorMap(Plot->xAxis, Plot->yAxis);
    Map->setGradient(StoneGradient());
    // The range is fixed rather than taken from the data, so a value keeps its colour even on a
    // map where some modes never occur.
    Map->setDataRange(QCPRange(0, TBudgetMap::NearlyEqualCell));
    Map->setInterpolate(false);
    // The outermost cells are drawn whole, half a cell beyond the data's range; ShowAnswer
    // therefore gives that range as the centres of the outer cells.
    Map->setTightBoundary(false);
    return Map;
}

// Bars without data, which serve only as legend entries. The index in the array is the cell value,
// and the plot owns them.
std::array<QCPBars*, RefineModeCount + 1> StoneEntries(QCustomPlot* Plot) {
    std::array<QCPBars*, RefineModeCount + 1> Entries{};
    for (int Value = 0; Value <= TBudgetMap::NearlyEqualCell; ++Value) {
        auto* Entry = new QCPBars(Plot->xAxis, Plot->yAxis);
        Entry->setName(Value == TBudgetMap::NearlyEqualCell
                           ? QStringOf("почти одинаково")
                           : oddstext::ModeName(TRefineMode(Value)));
        Entry->setPen(QPen(CellColour(Value)));
        Entry->setBrush(CellColour(Value));
        Entries[std::size_t(Value)] = Entry;
    }
    return Entries;
}

QCPItemText* PlacedText(QCustomPlot* Plot, QPointF At, Qt::Alignment Alignment) {
    auto* Text = new QCPItemText(Plot);
    // Coordinates are shares of the axis rectangle, from 0, 0 at the top left to 1, 1 at the
    // bottom right, so the text stays put when the axes' ranges change.
    Text->position->setType(QCPItemPosition::ptAxisRectRatio);
    Text->position->setCoords(At);
    Text->setPositionAlignment(Alignment);
    Text->setTextAlignment(Qt::AlignCenter);
    Text->setColor(Qt::white);
    Text->setFont(WindowFont());
    return Text;
}

} // namespace

TBudgetMap::TBudgetMap(QWidget* Parent)
    : TPlotView(Parent), Cells(StoneCells(this)), LegendEntries(StoneEntries(this)),
      MessageText(PlacedText(this, {0.5, 0.5}, Qt::AlignCenter)),
      RoundedText(PlacedText(this, {1, 0}, Qt::AlignRight | Qt::AlignTop)) {
    setObjectName(QStringLiteral("BudgetMap"));
    xAxis->setLabel(TBudgetMapPlot::MoneyTitle());
    yAxis->setLabel(TBudgetMapPlot::LevelTitle());
    // The cells' edges are the grid enough.
    xAxis->grid()->setVisible(false);
    yAxis->grid()->setVisible(false);
    ListInLegend({LegendEntries.begin(), LegendEntries.end()});
    LegendEntries[NearlyEqualCell]->setName(QStringOf("почти одинаково ") + NearlyEqualTolerance());
    RoundedText->setPadding(QMargins(6, 4, 6, 4));
    QColor Behind = Qt::black;
    Behind.setAlpha(160);
    RoundedText->setBrush(Behind);
    // Plot is read at the time of pointing, so the function need not be set again for a new
    // answer.
    SetHoverText([this](QPointF At) { return Plot.HoverText(At); });
    ShowMessage(QString());
}

QString TBudgetMap::Message() const {
    return MessageText->visible() ? MessageText->text() : QString();
}

QString TBudgetMap::RoundingNote() const {
    return RoundedText->visible() ? RoundedText->text() : QString();
}

void TBudgetMap::ShowAnswer(std::shared_ptr<const TBudgetAnswer> Answer,
                            const TRefinePrices& Prices) {
    Plot.ShowAnswer(std::move(Answer), Prices);
    // An answer without ranges is dropped again by ShowMessage, which clears Plot; Shown() then
    // has no plan either.
    if (!Plot.HasRanges()) {
        ShowMessage(QStringOf("Бюджета не хватает ни на одну попытку."));
        return;
    }
    const int Rows = Plot.LevelRows();
    QCPColorMapData* Data = Cells->data();
    // The size comes before the cells are filled, as the number of rows changes with the levels of
    // the plan.
    Data->setSize(TBudgetMapPlot::MoneyCells, Rows);
    Data->setRange(QCPRange(Plot.FirstCellX(), Plot.LastCellX()),
                   QCPRange(Plot.FirstRowY(), Plot.LastRowY()));
    for (int Column = 0; Column < TBudgetMapPlot::MoneyCells; ++Column)
        for (int Row = 0; Row < Rows; ++Row) {
            const TBandChoice& Choice = Plot.ChoiceOfCell(Column, Row);
            // NaN stands for no affordable attempt. Merged() is asked before the mode, since a
            // merged choice has a mode too.
            Data->setCell(Column, Row,
                          !Choice.Mode      ? std::numeric_limits<double>::quiet_NaN()
                          : Choice.Merged() ? double(NearlyEqualCell)
                                            : double(*Choice.Mode));
        }
    Cells->setVisible(true);
    MessageText->setVisible(false);
    const TMoneyGrid& Grid = Plot.Plan()->Grid;
    RoundedText->setText(QStringOf("цены округлены до ") + oddstext::Count(Grid.Unit));
    RoundedText->setVisible(Grid.Rounded);
    xAxis->setRange(Plot.MoneyFrom(), Plot.MoneyTo());
    yAxis->setRange(Plot.LevelFrom(), Plot.LevelTo());
    SetTicks(xAxis, Plot.MoneyTicks());
    SetTicks(yAxis, Plot.LevelTicks());
    // A queued replot waits for the event loop, so several changes in a row are drawn once.
    replot(rpQueuedReplot);
}

void TBudgetMap::ShowMessage(const QString& Text) {
    Plot.Clear();
    Cells->data()->clear();
    Cells->setVisible(false);
    RoundedText->setVisible(false);
    SetTicks(xAxis, {});
    SetTicks(yAxis, {});
    MessageText->setText(Text);
    MessageText->setVisible(!Text.isEmpty());
    replot(rpQueuedReplot);
}
