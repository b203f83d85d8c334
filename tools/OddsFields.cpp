/*
 * Lays out the solved odds of one mode as a column of fields: a key and plain value for scripts, a
 * label and readable text for people. The column runs from the climb and its attempts through
 * mirage and stone costs to the optional attempt limit and the means step by step. The order of
 * pushes is the order of rows, and fields with a label alone head the group after them. Quantile
 * rows take their names from QuantileLevels and their figures from the report at the same index,
 * so both must be ordered alike.
 */
#include "OddsFields.h"

#include "NumberText.h"

#include <string>

namespace {

constexpr int AttemptDecimals = 2;
constexpr int RoubleDecimals = 2;
constexpr std::string_view Missing = "—";

// Indexed by TRefineMode; OddsColumn writes these words under the mode key.
constexpr std::string_view ModeNames[] = {"none", "heavenly", "underground", "creation"};

// Scripts get the mirage cost of these quantiles only.
constexpr std::string_view MirageCostKeys[QuantileLevels.size()] = {
    {}, {}, "p50_mirage_cost", {}, "p90_mirage_cost", {}, "p99_mirage_cost", {}};

// "10", "99,9": the level in percent, for the row labels.
std::string PercentOf(TFraction Level, char DecimalSeparator) {
    std::string Text = ReadableReal(100.0 * double(Level.Numerator) / double(Level.Denominator), 1,
                                    DecimalSeparator);
    // A whole percentage loses its zero: 9/10 gives "90,0", and cutting two characters leaves
    // "90", while 999/1000 keeps "99,9".
    if (Text.ends_with(std::string(1, DecimalSeparator) + "0"))
        Text.resize(Text.size() - 2);
    return Text;
}

std::string Arrow(int From, int To) {
    return std::to_string(From) + " → " + std::to_string(To);
}

} // namespace

std::string_view ModeName(TRefineMode Mode) {
    return ModeNames[Mode];
}

TOddsColumn OddsColumn(const TOddsReport& Report, char Separator) {
    const TClimbChain& Climb = Report.Climb;
    // Taken from the mode's rule once; it decides below whether stone costs are shown or replaced
    // by a dash.
    const bool Stones = ModeRule(Climb.Mode).ReportsStoneCost;
    auto Real = [Separator](long double Value, int Decimals) {
        return ReadableReal(double(Value), Decimals, Separator);
    };
    const auto& Quantiles = Report.Quantiles;
    auto ChanceLabel = [&](std::size_t I) {
        return "хватит с шансом " + PercentOf(QuantileLevels[I].Level, Separator) + " %";
    };

    TOddsColumn Column = {
        {"mode", {}, std::string(ModeName(Climb.Mode)), {}},
        {"from", {}, std::to_string(Climb.StartLevel), {}},
        {"to", {}, std::to_string(Climb.EndLevel), {}},
        {"price", {}, std::to_string(Report.Price), {}},
        {{}, "Попыток", {}, {}},
        {"mean", "в среднем", PlainReal(double(Report.Mean)), Real(Report.Mean, AttemptDecimals)},
        {"sd", "стандартное отклонение", PlainReal(double(Report.StandardDeviation)),
         Real(Report.StandardDeviation, AttemptDecimals)},
    };
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I) {
        const std::string Attempts = std::to_string(Quantiles[I].Attempts);
        Column.push_back({QuantileLevels[I].Name, ChanceLabel(I), Attempts, GroupDigits(Attempts)});
    }

    Column.push_back({{}, "Стоимость миражей", {}, {}});
    Column.push_back({"mean_mirage_cost", "в среднем", PlainReal(double(Report.MeanMirageCost)),
                      Real(Report.MeanMirageCost, 0)});
    // The mirage cost comes from the report as text already, so it is passed on without conversion
    // and only grouped for reading.
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Column.push_back({MirageCostKeys[I], ChanceLabel(I), Quantiles[I].MirageCost,
                          GroupDigits(Quantiles[I].MirageCost)});

    Column.push_back({{}, "Стоимость камней, руб", {}, {}});
    Column.push_back(
        {Stones ? "mean_stone_cost_rub" : "", "в среднем",
         PlainReal(double(Report.MeanStoneCostRub)),
         Stones ? Real(Report.MeanStoneCostRub, RoubleDecimals) : std::string(Missing)});
    // Stone costs by quantile have no key or plain value, so scripts get the mean alone.
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Column.push_back(
            {{},
             ChanceLabel(I),
             {},
             Stones ? Real(Quantiles[I].StoneCostRub, RoubleDecimals) : std::string(Missing)});

    if (Report.Within) {
        const std::string Attempts = std::to_string(Report.Within->Attempts);
        Column.push_back({{}, "Бюджет", {}, {}});
        Column.push_back({"within", "попыток", Attempts, GroupDigits(Attempts)});
        Column.push_back({"chance_within", "шанс уложиться", PlainReal(Report.Within->Chance),
                          ReadablePercent(Report.Within->Chance, Separator)});
    }

    Column.push_back({{}, "Попыток на шаге, в среднем", {}, {}});
    // StepMean is for one step, MeanUpTo below for the climb so far: from 3, the target 5 gives
    // the rows 4 → 5 and 3 → 5.
    for (const TStepOdds& Step : Report.Steps)
        Column.push_back({{},
                          Arrow(Step.TargetLevel - 1, Step.TargetLevel),
                          {},
                          Real(Step.StepMean, AttemptDecimals)});
    Column.push_back({{}, "Попыток от начала, в среднем", {}, {}});
    for (const TStepOdds& Step : Report.Steps)
        Column.push_back({{},
                          Arrow(Climb.StartLevel, Step.TargetLevel),
                          {},
                          Real(Step.MeanUpTo, AttemptDecimals)});
    return Column;
}
