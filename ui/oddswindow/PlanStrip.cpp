/*
 * Draws a refining plan as a row of coloured cells and shows a tooltip for the cell under the
 * pointer. ShowPlan and Clear replace the stored plan together with its tips and ask for a
 * repaint. Painting and tooltip lookup both take their geometry from CellRect, so the two stay
 * aligned at whatever width the strip has.
 */
#include "ui/oddswindow/PlanStrip.h"

#include "ui/look/StoneLook.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int CellGap = 2;
constexpr int CellHeight = 18;
constexpr int MinCellWidth = 12;
constexpr int PreferredCellWidth = 24;
// The most cells a strip holds: a climb from 0 to 12.
constexpr int MostCells = MaxLevel;
// The cell's fill is the stone's colour, faint enough for its letter to
// stand out in the full colour.
constexpr int FillAlpha = 70;

} // namespace

TPlanStrip::TPlanStrip(TLevelNames Names, QWidget* Parent) : QWidget(Parent), Names(Names) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TPlanStrip::ShowPlan(const TRefinePlan& Plan, std::vector<QString> Tips) {
    Shown = Plan;
    CellTips = std::move(Tips);
    update();
}

void TPlanStrip::Clear() {
    Shown.reset();
    CellTips.clear();
    update();
}

int TPlanStrip::NamesHeight() const {
    return Names == lnShown ? fontMetrics().height() : 0;
}

// The width is for the longest climb whatever plan is shown, 12 * (24 + 2) = 312 pixels, so a new
// plan needs only a repaint and no new layout.
QSize TPlanStrip::sizeHint() const {
    return {MostCells * (PreferredCellWidth + CellGap), NamesHeight() + CellHeight};
}

QSize TPlanStrip::minimumSizeHint() const {
    return {MostCells * (MinCellWidth + CellGap), NamesHeight() + CellHeight};
}

QRect TPlanStrip::CellRect(int TargetLevel) const {
    if (!Shown)
        return {};
    const int Cells = Shown->Targets();
    const int Index = TargetLevel - Shown->StartLevel - 1;
    // Every cell as wide as its neighbours, to the pixel, wherever the strip
    // ends.
    const int Left = Index * width() / Cells;
    // Multiplying before dividing spreads the leftover pixels: 100 pixels over 3 cells give edges
    // at 0, 33, 66 and 100. The gap is then taken from each cell's right side, for widths of 31,
    // 31 and 32.
    const int Right = (Index + 1) * width() / Cells;
    return {Left, NamesHeight(), Right - Left - CellGap, CellHeight};
}

void TPlanStrip::paintEvent(QPaintEvent*) {
    if (!Shown)
        return;
    QPainter Painter(this);
    QFont Bold = font();
    Bold.setBold(true);
    for (int Target = Shown->StartLevel + 1; Target <= Shown->EndLevel; ++Target) {
        const QRect Cell = CellRect(Target);
        const TRefineMode Mode = Shown->ModeAt(Target);
        QColor Fill = stonelook::Colour(Mode);
        Fill.setAlpha(FillAlpha);
        Painter.fillRect(Cell, Fill);
        Painter.setPen(stonelook::Colour(Mode));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // shrunk to stay on the fill.
        Painter.drawRect(Cell.adjusted(0, 0, -1, -1));
        // Set on each pass, because drawing a level's name switches to the plain font.
        Painter.setFont(Bold);
        Painter.drawText(Cell, Qt::AlignCenter, stonelook::Letter(Mode));
        if (Names == lnShown) {
            Painter.setFont(font());
            Painter.setPen(palette().color(QPalette::WindowText));
            Painter.drawText(QRect(Cell.left(), 0, Cell.width(), NamesHeight()), Qt::AlignCenter,
                             QStringLiteral("+%1").arg(Target));
        }
    }
}

bool TPlanStrip::event(QEvent* Event) {
    if (Event->type() != QEvent::ToolTip || !Shown || CellTips.empty())
        return QWidget::event(Event);
    const auto* Help = static_cast<QHelpEvent*>(Event);
    for (int Target = Shown->StartLevel + 1; Target <= Shown->EndLevel; ++Target)
        if (CellRect(Target).adjusted(0, -NamesHeight(), CellGap, 0).contains(Help->pos())) {
            // Tips count from the first target: with StartLevel 3, level 5 reads tip 1. A
            // non-empty list therefore needs an entry for each target.
            QToolTip::showText(Help->globalPos(),
                               CellTips[std::size_t(Target - Shown->StartLevel - 1)], this,
                               CellRect(Target));
            return true;
        }
    // Between no cells there is nothing to show, so an earlier tip is taken down.
    QToolTip::hideText();
    Event->ignore();
    return true;
}
