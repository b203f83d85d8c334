/*
 * Turns the text of a field into either a value or a short note on why it is refused. The public
 * readers mostly just choose the limits and leave the work to Whole or Count; MiragePrice words
 * its own notes, and StonePrice deals with the empty text before it turns to Count.
 */
#include "ui/guidewindow/GuideReadings.h"

#include "rules/RefinePrices.h"
#include "rules/RefineRules.h"
#include "text/NumberReading.h"
#include "text/NumberText.h"
#include "ui/look/QtText.h"

#include <limits>
#include <string>

namespace guidereading {

namespace {

constexpr const char* NotANumberNote = "не число";
constexpr const char* NotBelowZeroNote = "не меньше 0";

std::string Utf8Of(const QString& Text) {
    return Text.toUtf8().toStdString();
}

QString NotAbove(const QString& Largest) {
    return QStringOf("не больше ") + Largest;
}

QString Between(std::int64_t Least, std::int64_t Most) {
    return QStringOf("от ") + QString::number(Least) + QStringOf(" до ") + QString::number(Most);
}

// A whole number of Least .. Most by ParseInt32's rules.
TReading<int> Whole(const QString& Text, int Least, int Most) {
    std::int32_t Value = 0;
    const TNumberReading Read = ReadInt32Text(Utf8Of(Text), Value);
    if (Read == TNumberReading::NotANumber)
        return {std::nullopt, QStringOf(NotANumberNote)};
    // A number too big for 32 bits gets the same note as one just outside the range: for the
    // warning, "100" gives "от 1 до 99".
    if (Read != TNumberReading::Number || Value < Least || Value > Most)
        return {std::nullopt, Between(Least, Most)};
    return {int(Value), {}};
}

// A count of 0 .. Most; Words names Most.
TReading<std::int64_t> Count(const QString& Text, std::int64_t Most, const char* Words) {
    std::int64_t Value = 0;
    const TNumberReading Read = ReadCountText(Utf8Of(Text), Value);
    if (Read == TNumberReading::NotANumber)
        return {std::nullopt, QStringOf(NotANumberNote)};
    if (Read == TNumberReading::TooSmall)
        return {std::nullopt, QStringOf(NotBelowZeroNote)};
    // Two upper limits meet here: what the reader itself can take, and Most.
    if (Read == TNumberReading::TooLarge || Value > Most)
        return {std::nullopt, NotAbove(QStringOf(Words))};
    return {Value, {}};
}

} // namespace

TReading<int> GoalLevel(const QString& Text) {
    return Whole(Text, MinEndLevel, MaxLevel);
}

TReading<int> ItemLevel(const QString& Text) {
    return Whole(Text, MinLevel, MaxLevel);
}

TReading<std::int64_t> Money(const QString& Text) {
    // The words are not derived from MaxMoney, so a change to the limit needs a change here as
    // well.
    return Count(Text, MaxMoney, "10¹⁸");
}

TReading<std::int32_t> MiragePrice(const QString& Text) {
    std::int32_t Value = 0;
    const TNumberReading Read = ReadInt32Text(Utf8Of(Text), Value);
    if (Read == TNumberReading::NotANumber)
        return {std::nullopt, QStringOf(NotANumberNote)};
    if (Read == TNumberReading::TooLarge)
        return {std::nullopt, NotAbove(QStringOf(GroupDigits(
                                  std::to_string(std::numeric_limits<std::int32_t>::max()))))};
    // A number such as -1 fits 32 bits and can be read without complaint, hence the check of the
    // sign.
    if (Read == TNumberReading::TooSmall || Value < 0)
        return {std::nullopt, QStringOf(NotBelowZeroNote)};
    return {Value, {}};
}

TReading<std::optional<std::int64_t>> StonePrice(const QString& Text) {
    // The outer optional says whether the text is valid, the inner one whether it names a price.
    // An empty field therefore returns a set outer optional around an empty inner one; a plain
    // nullopt here would mean a refused text.
    if (Text.isEmpty())
        return {std::optional<std::int64_t>(), {}};
    TReading<std::int64_t> Read = Count(Text, MaxStonePrice, "10¹⁵");
    if (!Read.Value)
        return {std::nullopt, Read.Note};
    return {std::optional<std::int64_t>(*Read.Value), {}};
}

TReading<int> WarningPercent(const QString& Text) {
    return Whole(Text, LeastWarningPercent, MostWarningPercent);
}

} // namespace guidereading
