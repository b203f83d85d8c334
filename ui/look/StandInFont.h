#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

// Family at Pixels or, where it is missing, a sans font of about the same
// widths, so that the texts keep their places: the one Windows puts in the
// place of "MS Sans Serif", Wine's stand-in, then Linux's (left to itself
// fontconfig would put its default sans there, one that is much wider).
// Family is passed over where the system has it only as a bitmap font, as
// Windows and Wine have "MS Sans Serif": drawn at a size it was not cut for,
// it reads roughly, and digits crowd the left edge of a field.
inline QFont FontOrStandIn(const char* Family, int Pixels) {
    const QString Asked = QString::fromUtf8(Family);
    QStringList Families{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                         QStringLiteral("Liberation Sans"),      QStringLiteral("Arimo"),
                         QStringLiteral("Nimbus Sans"),          QStringLiteral("Arial")};
    if (!QFontDatabase::hasFamily(Asked) || QFontDatabase::isSmoothlyScalable(Asked))
        Families.prepend(Asked);
    QFont Font;
    Font.setFamilies(Families);
    Font.setStyleHint(QFont::SansSerif);
    // Smoothed even where the desktop does not smooth its own texts, as
    // Wine's does not: at 11 pixels the unsmoothed strokes read roughly.
    Font.setStyleStrategy(QFont::PreferAntialias);
    Font.setPixelSize(Pixels);
    return Font;
}
