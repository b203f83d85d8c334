#include "ui/oddswindow/BudgetMap.h"

#include "ui/look/StoneLook.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/OddsTexts.h"

#include <limits>

namespace {

// The gradient's levels fall on the modes' indices 0 .. 3, each a colour
// of its own, never a blend.
QCPColorGradient StoneGradient() {
    QCPColorGradient Gradient;
    Gradient.clearColorStops();
    for (const TRefineMode Mode : AllModes)
        Gradient.setColorStopAt(double(Mode) / (RefineModeCount - 1), stonelook::Colour(Mode));
    Gradient.setLevelCount(RefineModeCount);
    Gradient.setNanHandling(QCPColorGradient::nhTransparent);
    return Gradient;
}

QCPColorMap* StoneCells(QCustomPlot* Plot) {
    auto* Map = new QCPColorMap(Plot->xAxis, Plot->yAxis);
    Map->setGradient(StoneGradient());
    Map->setDataRange(QCPRange(0, RefineModeCount - 1));
    Map->setInterpolate(false);
    Map->setTightBoundary(false);
    return Map;
}

std::array<QCPBars*, 4> StoneEntries(QCustomPlot* Plot) {
    std::array<QCPBars*, 4> Entries{};
    for (const TRefineMode Mode : AllModes) {
        auto* Entry = new QCPBars(Plot->xAxis, Plot->yAxis);
        Entry->setName(oddstext::ModeName(Mode));
        Entry->setPen(QPen(stonelook::Colour(Mode)));
        Entry->setBrush(stonelook::Colour(Mode));
        Entries[Mode] = Entry;
    }
    return Entries;
}

QCPItemText* CentredText(QCustomPlot* Plot) {
    auto* Text = new QCPItemText(Plot);
    Text->position->setType(QCPItemPosition::ptAxisRectRatio);
    Text->position->setCoords(0.5, 0.5);
    Text->setPositionAlignment(Qt::AlignCenter);
    Text->setTextAlignment(Qt::AlignCenter);
    Text->setColor(Qt::white);
    Text->setFont(WindowFont());
    return Text;
}

} // namespace

TBudgetMap::TBudgetMap(QWidget* Parent)
    : TPlotView(Parent), Cells(StoneCells(this)), LegendEntries(StoneEntries(this)),
      MessageText(CentredText(this)) {
    xAxis->setLabel(TBudgetMapPlot::MoneyTitle());
    yAxis->setLabel(TBudgetMapPlot::LevelTitle());
    // The cells' edges are the grid enough.
    xAxis->grid()->setVisible(false);
    yAxis->grid()->setVisible(false);
    ListInLegend({LegendEntries.begin(), LegendEntries.end()});
    SetHoverText([this](QPointF At) { return Plot.HoverText(At); });
    ShowMessage(QString());
}

QString TBudgetMap::Message() const {
    return MessageText->visible() ? MessageText->text() : QString();
}

void TBudgetMap::ShowPlan(const TBudgetPlan& Plan) {
    Plot.ShowPlan(Plan);
    if (!Plot.HasRanges()) {
        ShowMessage(QStringOf("Бюджета не хватает ни на одну попытку."));
        return;
    }
    const int Rows = Plot.LevelRows();
    QCPColorMapData* Data = Cells->data();
    Data->setSize(TBudgetMapPlot::MoneyCells, Rows);
    Data->setRange(QCPRange(Plot.FirstCellX(), Plot.LastCellX()),
                   QCPRange(Plot.FirstRowY(), Plot.LastRowY()));
    for (int Column = 0; Column < TBudgetMapPlot::MoneyCells; ++Column)
        for (int Row = 0; Row < Rows; ++Row) {
            const std::optional<TRefineMode> Mode = Plot.ModeOfCell(Column, Row);
            Data->setCell(Column, Row,
                          Mode ? double(*Mode) : std::numeric_limits<double>::quiet_NaN());
        }
    Cells->setVisible(true);
    MessageText->setVisible(false);
    xAxis->setRange(Plot.MoneyFrom(), Plot.MoneyTo());
    yAxis->setRange(Plot.LevelFrom(), Plot.LevelTo());
    SetTicks(xAxis, Plot.MoneyTicks());
    SetTicks(yAxis, Plot.LevelTicks());
    replot(rpQueuedReplot);
}

void TBudgetMap::ShowMessage(const QString& Text) {
    Plot.Clear();
    Cells->data()->clear();
    Cells->setVisible(false);
    SetTicks(xAxis, {});
    SetTicks(yAxis, {});
    MessageText->setText(Text);
    MessageText->setVisible(!Text.isEmpty());
    replot(rpQueuedReplot);
}
