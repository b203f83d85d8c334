/*
 * Reads and writes the odds window's kept values as text entries in one group of the settings
 * file. Load puts each entry through its own check and leaves out one that fails, so a damaged
 * entry costs only itself; the window's place is the exception, its four numbers standing or
 * falling together. Save writes only the values it holds. Both sides share the keys and the number
 * codes, so a change to either must keep the two in step.
 */
#include "ui/oddswindow/OddsSettings.h"

#include "rules/RefinePrices.h"
#include "text/NumberReading.h"
#include "ui/controls/SettingsFile.h"
#include "ui/oddswindow/ChanceGoal.h"
#include "ui/oddswindow/SeriesRunsField.h"

#include <QSettings>

#include <cstdint>

namespace {

// Renaming the group or a key makes the values already kept under the old name go unread.
const QString Group = QStringLiteral("OddsWindow");
const QString PriceKey = QStringLiteral("Price");
const QString StonePriceKey = QStringLiteral("StonePrice");
const QString BudgetKey = QStringLiteral("Budget");
const QString RunsKey = QStringLiteral("Runs");
const QString ModeKey = QStringLiteral("ChartMode");
const QString PlanKey = QStringLiteral("ChartPlan");
const QString RuleKey = QStringLiteral("FailureRule");
const QString ChanceGoalKey = QStringLiteral("ChanceGoal");
const QString PlaceKeys[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Width"),
                             QStringLiteral("Height")};
// No field takes a longer number; a longer text is damage.
constexpr qsizetype LongestField = 19;
// Anything larger than this is no window a screen shows.
constexpr int FarthestPixel = 1 << 20;

std::optional<QString> TextOf(const QSettings& File, const QString& Key) {
    const QVariant Value = File.value(Key);
    // QSettings reads an INI value with bare commas as a list of strings, which no field could
    // have written as its text.
    if (!Value.isValid() || Value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString Text = Value.toString();
    if (Text.isEmpty() || Text.size() > LongestField)
        return std::nullopt;
    return Text;
}

// As the fields would read it: the price by ParseInt32's rules and not
// below 0, the budget a count, the runs a count of 1 to a million.
std::optional<QString> Price(const QSettings& File) {
    std::optional<QString> Text = TextOf(File, PriceKey);
    std::int32_t Value = 0;
    // The number serves only as a check: the text itself is returned, so the field shows it again
    // as typed.
    if (Text && (ReadInt32Text(Text->toStdString(), Value) != TNumberReading::Number || Value < 0))
        Text.reset();
    return Text;
}

std::optional<QString> Count(const QSettings& File, const QString& Key, std::int64_t Least,
                             std::int64_t Most) {
    std::optional<QString> Text = TextOf(File, Key);
    std::int64_t Value = 0;
    // Both bounds are allowed values: with a least of 1, a text of "0" is dropped and "1" stays.
    if (Text && (ReadCountText(Text->toStdString(), Value) != TNumberReading::Number ||
                 Value < Least || Value > Most))
        Text.reset();
    return Text;
}

std::optional<int> Whole(const QSettings& File, const QString& Key) {
    bool Number = false;
    // A missing entry becomes an empty text, which toInt refuses, so it needs no test of its own.
    // Negative numbers pass, since a window on a screen left of the main one has a negative X.
    const int Value = File.value(Key).toString().toInt(&Number);
    if (!Number || Value < -FarthestPixel || Value > FarthestPixel)
        return std::nullopt;
    return Value;
}

} // namespace

TOddsSettings TOddsSettings::Load() {
    QSettings File(SettingsFile(), QSettings::IniFormat);
    File.beginGroup(Group);
    TOddsSettings Kept;
    Kept.PriceText = Price(File);
    Kept.StonePriceText = Count(File, StonePriceKey, 0, MaxStonePrice);
    Kept.BudgetText = Count(File, BudgetKey, 0, INT64_MAX);
    Kept.RunsText = Count(File, RunsKey, 1, seriesruns::MaxRuns);
    // The range is tested before the cast, so no number outside the modes becomes a TRefineMode.
    if (const std::optional<int> Mode = Whole(File, ModeKey);
        Mode && *Mode >= 0 && *Mode < RefineModeCount)
        Kept.ChartMode = TRefineMode(*Mode);
    // An empty optional equals neither 0 nor 1, so the value is there whenever it is read below.
    if (const std::optional<int> Plan = Whole(File, PlanKey); Plan == 0 || Plan == 1)
        Kept.ChartPlan = *Plan == 1;
    if (const std::optional<int> Rule = Whole(File, RuleKey); Rule == 0 || Rule == 1)
        Kept.Rule = *Rule == 0 ? TFailureRule::Game : TFailureRule::MainWindowRuns;
    if (std::optional<QString> Goal = TextOf(File, ChanceGoalKey); Goal && ReadChanceGoal(*Goal))
        Kept.ChanceGoalText = std::move(Goal);
    std::optional<int> Place[4];
    for (int I = 0; I < 4; ++I)
        Place[I] = Whole(File, PlaceKeys[I]);
    // X and Y need only be present, as 0 is a valid place; an empty optional compares below 0, so
    // a missing width or height fails like a zero one.
    if (Place[0] && Place[1] && Place[2] > 0 && Place[3] > 0)
        Kept.Place = QRect(*Place[0], *Place[1], *Place[2], *Place[3]);
    return Kept;
}

void TOddsSettings::Save() const {
    QSettings File(SettingsFile(), QSettings::IniFormat);
    File.beginGroup(Group);
    if (PriceText)
        File.setValue(PriceKey, *PriceText);
    // An empty text is written as well, replacing a price kept earlier; Load then leaves the field
    // out.
    if (StonePriceText)
        File.setValue(StonePriceKey, *StonePriceText);
    if (BudgetText)
        File.setValue(BudgetKey, *BudgetText);
    if (RunsText)
        File.setValue(RunsKey, *RunsText);
    if (ChartMode)
        File.setValue(ModeKey, QString::number(int(*ChartMode)));
    if (ChartPlan)
        File.setValue(PlanKey, QString::number(int(*ChartPlan)));
    // The codes are spelled out instead of cast, so they don't hang on the order of the enum.
    if (Rule)
        File.setValue(RuleKey, QString::number(*Rule == TFailureRule::Game ? 0 : 1));
    if (ChanceGoalText)
        File.setValue(ChanceGoalKey, *ChanceGoalText);
    if (Place) {
        const int Values[] = {Place->x(), Place->y(), Place->width(), Place->height()};
        for (int I = 0; I < 4; ++I)
            File.setValue(PlaceKeys[I], QString::number(Values[I]));
    }
}
