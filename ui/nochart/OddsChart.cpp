/*
 * Fills the chart's place with a framed, centred notice in the window's font; the Show methods
 * leave it untouched.
 */
#include "OddsChart.h"

#include "WindowLook.h"

TOddsChart::TOddsChart(QWidget* Parent)
    : QLabel(QString::fromUtf8("График распределения в этой сборке не показывается:\n"
                               "она собрана без Qt Charts."),
             Parent) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFont(WindowFont());
    setFrameShape(QFrame::Box);
}
