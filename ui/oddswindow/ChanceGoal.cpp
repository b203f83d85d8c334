/*
 * Turns a typed percent into an exact reduced fraction without floating point, and words the notes
 * and headings that go with it. ReadChanceGoalText does all the parsing in one pass and tells why
 * a text is no goal; ReadChanceGoal keeps only its fraction, and ChanceGoalNote puts the reason
 * into words.
 */
#include "ui/oddswindow/ChanceGoal.h"

#include "text/DecimalSeparator.h"
#include "ui/look/QtText.h"

#include <numeric>

TChanceGoalText ReadChanceGoalText(const QString& Text) {
    TChanceGoalText Read;
    const QString Trimmed = Text.trimmed();
    // A number below 0 is a chance out of range, not something else.
    if (Trimmed.startsWith(QLatin1Char('-'))) {
        // The rest is read by the same rules: "-5" and "-0" are out of range, while "-x" stays not
        // a number.
        if (ReadChanceGoalText(Trimmed.mid(1)).Reading != TChanceGoalReading::NotANumber)
            Read.Reading = TChanceGoalReading::OutOfRange;
        return Read;
    }
    // The chance is Digits / Scale: "90" ends as 90 / 100, "99,9" as 999 / 1000.
    std::int64_t Digits = 0;
    std::int64_t Scale = 100; // percent
    int Decimals = 0;
    bool Point = false;
    bool AnyDigit = false;
    for (const QChar Letter : Trimmed) {
        if (Letter == QLatin1Char('.') || Letter == QLatin1Char(',')) {
            if (Point)
                return Read;
            Point = true;
            continue;
        }
        if (Letter < QLatin1Char('0') || Letter > QLatin1Char('9'))
            return Read;
        AnyDigit = true;
        if (Point && ++Decimals > MaxGoalDecimals) {
            Read.Reading = TChanceGoalReading::TooManyDecimals;
            return Read;
        }
        // Three whole digits at most before it is out of range anyway.
        if (!Point && Digits >= 1000)
            continue;
        Digits = Digits * 10 + (Letter.unicode() - '0');
        if (Point)
            Scale *= 10;
    }
    // Empty text and a lone separator end here, as not a number.
    if (!AnyDigit)
        return Read;
    // Both ends are excluded: "100" gives 100 / 100 and is refused, "99,99" gives 9999 / 10000 and
    // passes.
    if (Digits == 0 || Digits >= Scale) {
        Read.Reading = TChanceGoalReading::OutOfRange;
        return Read;
    }
    // In lowest terms, so that "90" and "90,0" both give 9 / 10.
    const std::int64_t Common = std::gcd(Digits, Scale);
    Read.Reading = TChanceGoalReading::Goal;
    Read.Chance = {Digits / Common, Scale / Common};
    QString Shown = Trimmed;
    Shown.replace(QLatin1Char('.'), QChar::fromLatin1(UserDecimalSeparator()));
    Shown.replace(QLatin1Char(','), QChar::fromLatin1(UserDecimalSeparator()));
    Read.Shown = Shown + QStringOf(" %");
    return Read;
}

std::optional<TFraction> ReadChanceGoal(const QString& Text) {
    const TChanceGoalText Read = ReadChanceGoalText(Text);
    if (Read.Reading != TChanceGoalReading::Goal)
        return std::nullopt;
    return Read.Chance;
}

QString ChanceGoalNote(TChanceGoalReading Reading) {
    switch (Reading) {
    case TChanceGoalReading::Goal:
        return QString();
    case TChanceGoalReading::NotANumber:
        return QStringOf("не число");
    case TChanceGoalReading::OutOfRange:
        return QStringOf("больше 0 и меньше 100");
    case TChanceGoalReading::TooManyDecimals:
        break;
    }
    return QStringOf("не больше ") + QString::number(MaxGoalDecimals) +
           QStringOf(" знаков после запятой");
}

QString ChanceGoalHeading(TFraction Chance) {
    // For whole percents: 1/2 gives 50, but the integer division would cut 999/1000 to 99.
    return QString::number(100 * Chance.Numerator / Chance.Denominator) + QStringOf(" %");
}
