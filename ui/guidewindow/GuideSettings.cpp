/*
 * Loads and saves the guide's state in one group of the settings file. Values are stored as text
 * and checked on the way in, so a missing or damaged one becomes an empty optional and does no
 * harm to the others. The list of attempts is stricter: AttemptsOf takes it back whole or not at
 * all. Saving writes the values that are set and replaces the old list of attempts entirely.
 */
#include "ui/guidewindow/GuideSettings.h"

#include "rules/RefinePrices.h"
#include "ui/controls/SettingsFile.h"
#include "ui/guidewindow/GuideReadings.h"

#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// These names are the file's format: under a changed name, a value saved earlier is no longer
// found.
const QString Group = QStringLiteral("GuideWindow");
const QString GoalKey = QStringLiteral("Goal");
const QString LevelKey = QStringLiteral("Level");
const QString MoneyKey = QStringLiteral("Money");
const QString MiragePriceKey = QStringLiteral("MiragePrice");
const QString StonePriceKey = QStringLiteral("StonePrice");
const QString OnTopKey = QStringLiteral("OnTop");
const QString WarnKey = QStringLiteral("Warn");
const QString WarningPercentKey = QStringLiteral("WarnBelow");
const QString AttemptsKey = QStringLiteral("Attempts");
const QString LevelBeforeKey = QStringLiteral("LevelBefore");
const QString MoneyBeforeKey = QStringLiteral("MoneyBefore");
const QString ModeKey = QStringLiteral("Mode");
const QString SuccessKey = QStringLiteral("Success");
const QString MoneyAfterKey = QStringLiteral("MoneyAfter");
const QString ChanceAfterKey = QStringLiteral("ChanceAfter");
// The order matters: Load gives the first two the range of a position and the last two that of a
// size, and Save writes its values in the same order.
const QString PlaceKeys[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Width"),
                             QStringLiteral("Height")};
// Anything larger than this is no window a screen shows.
constexpr int FarthestPixel = 1 << 20;

std::optional<QString> TextOf(const QSettings& File, const QString& Key) {
    const QVariant Value = File.value(Key);
    // QSettings reads an unquoted INI value with commas as a list of strings, which is refused
    // here. Values set by this process may also come back with the type they were set with, which
    // is why the writers below turn numbers into text first.
    if (!Value.isValid() || Value.typeId() != QMetaType::QString)
        return std::nullopt;
    return Value.toString();
}

// The text where Read takes it as its field would.
template <typename TRead>
std::optional<QString> FieldText(const QSettings& File, const QString& Key, TRead&& Read) {
    // The reading serves as a check alone; the text itself is kept. An empty stone price passes,
    // so a field the user cleared stays cleared at the next start.
    std::optional<QString> Text = TextOf(File, Key);
    if (Text && !Read(*Text).Value)
        Text.reset();
    return Text;
}

std::optional<std::int64_t> WholeOf(const QSettings& File, const QString& Key, std::int64_t Least,
                                    std::int64_t Most) {
    const std::optional<QString> Text = TextOf(File, Key);
    bool Number = false;
    const qlonglong Value = Text ? Text->toLongLong(&Number) : 0;
    // Number stays false for a missing value, for a text that is no number and for one beyond 64
    // bits. Callers rely on the range check when they narrow the result to int or to an enum.
    if (!Number || Value < Least || Value > Most)
        return std::nullopt;
    return Value;
}

std::optional<bool> Flag(const QSettings& File, const QString& Key) {
    // Just "0" and "1" are flags; "2" or "true" counts as missing.
    const std::optional<std::int64_t> Value = WholeOf(File, Key, 0, 1);
    if (!Value)
        return std::nullopt;
    return *Value == 1;
}

std::optional<double> ChanceOf(const QSettings& File, const QString& Key) {
    const std::optional<QString> Text = TextOf(File, Key);
    bool Number = false;
    const double Value = Text ? Text->toDouble(&Number) : 0;
    if (!Number || !std::isfinite(Value) || Value < 0 || Value > 1)
        return std::nullopt;
    return Value;
}

// One attempt as the file keeps it: where it started, its stone and result,
// the money after it and the chance after it; where the item went follows
// from the rules.
std::optional<TGuideAttempt> AttemptOf(const QSettings& File) {
    // The level must be one an attempt can start from, hence MaxStartLevel and not MaxLevel.
    const auto Level = WholeOf(File, LevelBeforeKey, MinLevel, MaxStartLevel);
    const auto MoneyBefore = WholeOf(File, MoneyBeforeKey, 0, guidereading::MaxMoney);
    const auto Mode = WholeOf(File, ModeKey, 0, RefineModeCount - 1);
    const std::optional<bool> Success = Flag(File, SuccessKey);
    const std::optional<double> Chance = ChanceOf(File, ChanceAfterKey);
    if (!Level || !MoneyBefore || !Mode || !Success || !Chance)
        return std::nullopt;
    // Read after the check above because its upper limit is the money before. That keeps the price
    // from being negative: 1000 before and 400 after make an attempt of 600.
    const auto MoneyAfter = WholeOf(File, MoneyAfterKey, 0, *MoneyBefore);
    if (!MoneyAfter)
        return std::nullopt;
    // The attempt cost what the money fell by, whatever its stone.
    const std::int64_t Price = *MoneyBefore - *MoneyAfter;
    const TClimbState Before{int(*Level), *MoneyBefore};
    // The goal of that time is not stored, so the climb is taken to run up to MaxLevel.
    const std::optional<TClimbState> After =
        StateAfter(Before, MinLevel, MaxLevel, TRefineMode(*Mode), *Success, {Price, {}});
    if (!After)
        return std::nullopt;
    return TGuideAttempt{Before, *After, TRefineMode(*Mode), *Success, *Chance};
}

std::optional<std::vector<TGuideAttempt>> AttemptsOf(QSettings& File) {
    // No list at all differs from an empty one: a stored count of 0 gives an empty vector, a
    // missing group gives nullopt. Leaving here, before beginReadArray, needs no endArray.
    if (!File.childGroups().contains(AttemptsKey))
        return std::nullopt;
    // The count as the array keeps it (a number, not a text, until the file
    // is read anew); one that is no count reads as 0.
    const int Count = File.beginReadArray(AttemptsKey);
    std::vector<TGuideAttempt> Attempts;
    if (Count >= 0 && Count <= TGuideSettings::MaxKeptAttempts)
        for (int Index = 0; Index < Count; ++Index) {
            File.setArrayIndex(Index);
            const std::optional<TGuideAttempt> Attempt = AttemptOf(File);
            // Leaves the loop and not the function, so that endArray still runs and File is back
            // in its group.
            if (!Attempt)
                break;
            Attempts.push_back(*Attempt);
        }
    File.endArray();
    // Catches both a damaged entry and an excessive count: with 1200 stored the loop is skipped,
    // and 0 entries do not match 1200. The max keeps a negative count from turning into a huge
    // unsigned number.
    if (Attempts.size() != std::size_t(std::max(Count, 0)))
        return std::nullopt;
    return Attempts;
}

void WriteAttempts(QSettings& File, const std::vector<TGuideAttempt>& Attempts) {
    // Index of the oldest attempt to keep: of 1005 attempts the first 5 are dropped, and numbers 5
    // .. 1004 go into the array as 0 .. 999.
    const std::size_t First = Attempts.size() > std::size_t(TGuideSettings::MaxKeptAttempts)
                                  ? Attempts.size() - std::size_t(TGuideSettings::MaxKeptAttempts)
                                  : 0;
    // The old entries go first: an array written shorter leaves the rest.
    File.remove(AttemptsKey);
    File.beginWriteArray(AttemptsKey, int(Attempts.size() - First));
    for (std::size_t Index = First; Index < Attempts.size(); ++Index) {
        const TGuideAttempt& Attempt = Attempts[Index];
        File.setArrayIndex(int(Index - First));
        File.setValue(LevelBeforeKey, QString::number(Attempt.Before.Level));
        File.setValue(MoneyBeforeKey, QString::number(Attempt.Before.Money));
        File.setValue(ModeKey, QString::number(int(Attempt.Mode)));
        File.setValue(SuccessKey, QString::number(int(Attempt.Success)));
        File.setValue(MoneyAfterKey, QString::number(Attempt.After.Money));
        // As many digits as the double holds, so that it reads back the same.
        File.setValue(ChanceAfterKey, QString::number(Attempt.ChanceAfter, 'g', 17));
    }
    File.endArray();
}

} // namespace

TGuideSettings TGuideSettings::Load() {
    QSettings File(SettingsFile(), QSettings::IniFormat);
    File.beginGroup(Group);
    TGuideSettings Kept;
    Kept.GoalText = FieldText(File, GoalKey, guidereading::GoalLevel);
    Kept.LevelText = FieldText(File, LevelKey, guidereading::ItemLevel);
    Kept.MoneyText = FieldText(File, MoneyKey, guidereading::Money);
    Kept.MiragePriceText = FieldText(File, MiragePriceKey, guidereading::MiragePrice);
    Kept.StonePriceText = FieldText(File, StonePriceKey, guidereading::StonePrice);
    Kept.OnTop = Flag(File, OnTopKey);
    Kept.Warn = Flag(File, WarnKey);
    Kept.WarningPercentText = FieldText(File, WarningPercentKey, guidereading::WarningPercent);
    Kept.Attempts = AttemptsOf(File);
    std::optional<std::int64_t> Place[4];
    // A position may be negative, as on a screen to the left of the main one, while a width or
    // height must be at least 1.
    for (int I = 0; I < 4; ++I)
        Place[I] = WholeOf(File, PlaceKeys[I], I < 2 ? -FarthestPixel : 1, FarthestPixel);
    // The place is taken with all four numbers or not at all, as half of it would put the window
    // somewhere the user never left it.
    if (Place[0] && Place[1] && Place[2] && Place[3])
        Kept.Place = QRect(int(*Place[0]), int(*Place[1]), int(*Place[2]), int(*Place[3]));
    return Kept;
}

void TGuideSettings::Save() const {
    QSettings File(SettingsFile(), QSettings::IniFormat);
    File.beginGroup(Group);
    // The pairs hold references, so no text is copied; they must not outlive this call.
    const std::pair<const std::optional<QString>&, const QString&> Texts[] = {
        {GoalText, GoalKey},
        {LevelText, LevelKey},
        {MoneyText, MoneyKey},
        {MiragePriceText, MiragePriceKey},
        {StonePriceText, StonePriceKey},
        {WarningPercentText, WarningPercentKey}};
    for (const auto& [Text, Key] : Texts)
        if (Text)
            File.setValue(Key, *Text);
    if (OnTop)
        File.setValue(OnTopKey, QString::number(int(*OnTop)));
    if (Warn)
        File.setValue(WarnKey, QString::number(int(*Warn)));
    // An empty list is written too, so attempts the user cleared do not return at the next start.
    if (Attempts)
        WriteAttempts(File, *Attempts);
    if (Place) {
        const int Values[] = {Place->x(), Place->y(), Place->width(), Place->height()};
        for (int I = 0; I < 4; ++I)
            File.setValue(PlaceKeys[I], QString::number(Values[I]));
    }
}
