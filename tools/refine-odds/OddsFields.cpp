#include "tools/refine-odds/OddsFields.h"

#include "text/NumberText.h"
#include "tools/common/ModeNames.h"

#include <string>

namespace {

// Scripts get the mirage cost of these quantiles only.
constexpr std::string_view MirageCostKeys[QuantileLevels.size()] = {
    {}, {}, "p50_mirage_cost", {}, "p90_mirage_cost", {}, "p99_mirage_cost", {}};

// "10", "99,9": the level in percent, for the row labels.
std::string PercentOf(TFraction Level, char DecimalSeparator) {
    std::string Text = ReadableReal(100.0 * double(Level.Numerator) / double(Level.Denominator), 1,
                                    DecimalSeparator);
    if (Text.ends_with(std::string(1, DecimalSeparator) + "0"))
        Text.resize(Text.size() - 2);
    return Text;
}

std::string Arrow(int From, int To) {
    return std::to_string(From) + " → " + std::to_string(To);
}

} // namespace

std::string QuantileLabel(TFraction Level, char Separator) {
    return "хватит с шансом " + PercentOf(Level, Separator) + " %";
}

TOddsColumn OddsColumn(const TOddsReport& Report, char Separator) {
    const TClimbChain& Climb = Report.Climb;
    const bool Stones = ModeRule(Report.Mode).ReportsStoneCost;
    auto Real = [Separator](long double Value, int Decimals) {
        return ReadableReal(double(Value), Decimals, Separator);
    };
    const auto& Quantiles = Report.Quantiles;
    auto ChanceLabel = [&](std::size_t I) {
        return QuantileLabel(QuantileLevels[I].Level, Separator);
    };

    TOddsColumn Column = {
        {"mode", {}, std::string(ModeName(Report.Mode)), {}},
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
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Column.push_back({MirageCostKeys[I], ChanceLabel(I), Quantiles[I].MirageCost,
                          GroupDigits(Quantiles[I].MirageCost)});

    Column.push_back({{}, "Стоимость камней, руб", {}, {}});
    Column.push_back(
        {Stones ? "mean_stone_cost_rub" : "", "в среднем",
         PlainReal(double(Report.MeanStoneCostRub)),
         Stones ? Real(Report.MeanStoneCostRub, RoubleDecimals) : std::string(MissingFigure)});
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Column.push_back({{},
                          ChanceLabel(I),
                          {},
                          Stones ? Real(Quantiles[I].StoneCostRub, RoubleDecimals)
                                 : std::string(MissingFigure)});

    if (Report.Within) {
        const std::string Attempts = std::to_string(Report.Within->Attempts);
        Column.push_back({{}, "Бюджет", {}, {}});
        Column.push_back({"within", "попыток", Attempts, GroupDigits(Attempts)});
        Column.push_back({"chance_within", "шанс уложиться", PlainReal(Report.Within->Chance),
                          ReadablePercent(Report.Within->Chance, Separator)});
    }

    Column.push_back({{}, "Попыток на шаге, в среднем", {}, {}});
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

void AppendSeriesFields(TOddsColumn& Column, const TSeriesResult& Series, std::uint64_t Seed,
                        char Separator, std::optional<long double> MeanTotalCost) {
    auto Count = [](std::int64_t Value) {
        const std::string Text = std::to_string(Value);
        return std::pair{Text, GroupDigits(Text)};
    };
    auto Push = [&Column](std::string_view Key, const char* Label,
                          std::pair<std::string, std::string> Value) {
        Column.push_back({Key, Label, std::move(Value.first), std::move(Value.second)});
    };
    const double PerSecond = Series.Seconds > 0 ? double(Series.Attempts) / Series.Seconds : 0;

    Column.push_back({{}, "Серия прогонов", {}, {}});
    Push("sim_runs", "прогонов", Count(Series.RunsFinished));
    const std::string SeedText = std::to_string(Seed);
    Push("sim_seed", "зерно", {SeedText, SeedText});
    Push("sim_mean", "попыток в среднем",
         {PlainReal(double(Series.Mean)),
          ReadableReal(double(Series.Mean), AttemptDecimals, Separator)});
    Push("sim_p50", "хватило в 50 % прогонов", Count(Series.P50));
    Push("sim_p90", "хватило в 90 % прогонов", Count(Series.P90));
    Push("sim_p99", "хватило в 99 % прогонов", Count(Series.P99));
    if (MeanTotalCost)
        Push("sim_mean_total_cost", "стоимость в среднем",
             {PlainReal(double(*MeanTotalCost)),
              ReadableReal(double(*MeanTotalCost), 0, Separator)});
    Push("sim_attempts_per_s", "попыток в секунду",
         {PlainReal(PerSecond), ReadableReal(PerSecond, 0, Separator)});
}
