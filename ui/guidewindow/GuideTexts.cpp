/*
 * Formats money, levels and chances for display, without keeping any state.
 */
#include "ui/guidewindow/GuideTexts.h"

#include "text/DecimalSeparator.h"
#include "text/NumberText.h"
#include "ui/look/QtText.h"

#include <string>

namespace guidetext {

namespace {

constexpr int ChanceDecimals = 2;

} // namespace

QString Money(std::int64_t Value) {
    return QStringOf(GroupDigits(std::to_string(Value)));
}

QString Level(int Level) {
    return QStringLiteral("+") + QString::number(Level);
}

QString Chance(double Chance, TChanceKind Kind) {
    // The number passed in is ignored for a certainty.
    if (Kind == TChanceKind::Certain)
        return QStringLiteral("100 %");
    const QString Shown =
        QStringOf(ReadablePercent(Chance, UserDecimalSeparator(), ChanceDecimals));
    // "> 99,99 %" says "at least" already.
    return Kind == TChanceKind::LowerBound && !Shown.startsWith(QStringLiteral("> "))
               ? QStringOf("не меньше ") + Shown
               : Shown;
}

} // namespace guidetext
