#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Family at Pixels or, where it is missing, a sans font of about the same
// widths, so that the texts keep their places: the one Windows puts in the
// place of "MS Sans Serif", Wine's stand-in, then Linux's (left to itself
// fontconfig would put its default sans there, one that is much wider).
inline QFont FontOrStandIn(const char* Family, int Pixels) {
    QFont Font;
    Font.setFamilies({QString::fromUtf8(Family), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Arial")});
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(Pixels);
    return Font;
}
