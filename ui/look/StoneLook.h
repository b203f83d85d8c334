#pragma once

#include "rules/RefinePlan.h"
#include "rules/RefineRules.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// How the windows show the stone of an attempt wherever one is named or a
// plan is drawn: a colour, a one-letter name and the words for each mode,
// and the legend that names them.
namespace stonelook {

QColor Colour(TRefineMode Mode);
// "Б", "Н", "П", "М": the first letters of the modes' names.
QString Letter(TRefineMode Mode);
// "без камней", "небесный камень", "подземный камень", "камень мироздания".
QString Name(TRefineMode Mode);
// The plan's letters, the first target's first: "ББББННППППММ".
QString Letters(const TRefinePlan& Plan);
// The four letters in their colours, each with the mode's name.
QLabel* MakeLegend(QWidget* Parent);

} // namespace stonelook
