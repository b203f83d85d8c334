#include "ui/oddswindow/PlotView.h"

#include "base/Colour.h"
#include "ui/look/QtColour.h"
#include "ui/look/WindowLook.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

// The hover text's place inside the plot's top-left corner, on a patch of
// the window's background, so that it reads over whatever is drawn there.
constexpr QMargins HoverPadding(8, 6, 6, 4);
constexpr int HoverBackgroundAlpha = 210;
// The legend: its entries side by side, in one row where the chart's width
// holds them, with samples and gaps smaller than QCustomPlot's own.
constexpr QSize LegendSampleSize(16, 10);
constexpr int LegendSampleGap = 4;
constexpr int LegendEntryGap = 8;
constexpr QMargins LegendMargins(4, 2, 4, 4);
// The legend's row is as high as its entries and no higher.
constexpr double LegendRowStretch = 0.001;
const QString HoverLayer = QStringLiteral("overlay");

void ApplyAxisLook(QCPAxis* Axis) {
    const QPen Line(LineColour());
    Axis->setBasePen(Line);
    Axis->setTickPen(Line);
    Axis->setSubTicks(false);
    Axis->setTickLabelColor(Qt::white);
    Axis->setLabelColor(Qt::white);
    Axis->setTickLabelFont(WindowFont());
    Axis->setLabelFont(WindowFont());
    Axis->grid()->setPen(Line);
    Axis->grid()->setZeroLinePen(Line);
    Axis->setTicker(QSharedPointer<QCPAxisTickerText>::create());
}

} // namespace

TPlotView::TPlotView(QWidget* Parent) : QCustomPlot(Parent), HoverLabel(new QCPItemText(this)) {
    setBackground(QColorOf(clWindowBackground));
    setFont(WindowFont());
    for (QCPAxis* Axis : axisRect()->axes())
        ApplyAxisLook(Axis);

    legend->setVisible(true);
    legend->setBrush(Qt::NoBrush);
    legend->setBorderPen(Qt::NoPen);
    legend->setTextColor(Qt::white);
    legend->setFont(WindowFont());
    legend->setIconSize(LegendSampleSize);
    legend->setIconTextPadding(LegendSampleGap);
    legend->setColumnSpacing(LegendEntryGap);
    legend->setMargins(LegendMargins);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    plotLayout()->addElement(1, 0, legend);
    plotLayout()->setRowStretchFactor(1, LegendRowStretch);

    HoverLabel->setLayer(HoverLayer);
    HoverLabel->setClipToAxisRect(false);
    HoverLabel->position->setType(QCPItemPosition::ptAxisRectRatio);
    HoverLabel->position->setCoords(0, 0);
    HoverLabel->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    HoverLabel->setPadding(HoverPadding);
    HoverLabel->setColor(Qt::white);
    QColor HoverBackground = QColorOf(clWindowBackground);
    HoverBackground.setAlpha(HoverBackgroundAlpha);
    HoverLabel->setBrush(HoverBackground);
    HoverLabel->setFont(WindowFont());
    HoverLabel->setVisible(false);
    setMouseTracking(true);
}

void TPlotView::SetHoverText(THoverText Text) {
    HoverTextAt = std::move(Text);
}

QString TPlotView::HoverText() const {
    return HoverLabel->visible() ? HoverLabel->text() : QString();
}

void TPlotView::SetTicks(QCPAxis* Axis, const std::vector<TAxisTick>& Ticks) {
    QMap<double, QString> Labels;
    for (const TAxisTick& Tick : Ticks)
        Labels.insert(Tick.At, Tick.Label);
    Axis->ticker().staticCast<QCPAxisTickerText>()->setTicks(Labels);
}

void TPlotView::ListInLegend(const std::vector<QCPAbstractPlottable*>& Shown) {
    legend->clearItems();
    for (QCPAbstractPlottable* Plottable : Shown)
        Plottable->addToLegend();
    FitLegend();
}

void TPlotView::FitLegend() {
    int Entries = 0;
    for (int Cell = 0; Cell < legend->itemCount(); ++Cell)
        Entries += legend->item(Cell) != nullptr;
    // As many entries to a row as the width holds, which depends on the
    // fonts the system has; at least one.
    for (int Columns = std::max(Entries, 1); Columns >= 1; --Columns) {
        legend->setWrap(Columns);
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
        if (legend->minimumOuterSizeHint().width() <= width())
            break;
    }
}

void TPlotView::resizeEvent(QResizeEvent* Event) {
    FitLegend();
    QCustomPlot::resizeEvent(Event);
}

void TPlotView::mouseMoveEvent(QMouseEvent* Event) {
    QCustomPlot::mouseMoveEvent(Event);
    const QPointF At = Event->position();
    QString Text;
    if (HoverTextAt && axisRect()->rect().contains(At.toPoint()))
        Text = HoverTextAt({xAxis->pixelToCoord(At.x()), yAxis->pixelToCoord(At.y())});
    ShowHover(Text);
}

void TPlotView::leaveEvent(QEvent* Event) {
    QCustomPlot::leaveEvent(Event);
    ShowHover(QString());
}

void TPlotView::ShowHover(const QString& Text) {
    if (Text == HoverText())
        return;
    HoverLabel->setText(Text);
    HoverLabel->setVisible(!Text.isEmpty());
    // Only the layer of the text is drawn again, not the plot under it.
    HoverLabel->layer()->replot();
}
