#pragma once

#include "odds/ClimbDistribution.h"
#include "ui/oddswindow/OddsTexts.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdint>

// Checks what pointing at an odds chart shows first, "попыток: 12 345, шанс
// дойти: 6,789 %", against the exact chance of the attempts it names, and
// gives those attempts; -1 where it does not read so. A line about a
// series' bar may follow.
inline std::int64_t ExpectHoverTextOf(const QString& Text, const TClimbDistribution& Distribution) {
    const QString Shown = Text.section(QLatin1Char('\n'), 0, 0);
    const QString Before = QStringLiteral("попыток: ");
    const QString Between = QStringLiteral(", шанс дойти: ");
    const qsizetype Split = Shown.indexOf(Between);
    QString Digits = Shown.mid(Before.size(), Split - Before.size());
    Digits.remove(QLatin1Char(' '));
    bool Number = false;
    const std::int64_t Attempts = Digits.toLongLong(&Number);
    if (!Shown.startsWith(Before) || Split < 0 || !Number) {
        ADD_FAILURE() << "not a hover text: " << Shown.toStdString();
        return -1;
    }
    EXPECT_EQ(Shown.mid(Split + Between.size()),
              oddstext::Percent(Distribution.ChanceWithin(Attempts)));
    return Attempts;
}
