/*
 * Makes a right-aligned, mouse-selectable label, which Parent owns when it is not null.
 */
#include "ui/oddswindow/FigureLabel.h"

#include <QLabel>

QLabel* FigureLabel(QWidget* Parent) {
    auto* Label = new QLabel(Parent);
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return Label;
}
