#include "tools/refine-odds/PlanFields.h"

#include "rules/PlanLetters.h"
#include "text/NumberText.h"
#include "tools/common/ModeNames.h"

#include <cmath>
#include <string>

namespace {

constexpr int SavingDecimals = 2;

constexpr std::string_view StoneKindKeys[] = {
    {}, "heavenly_price", "underground_price", "creation_price"};
// The stones of each kind, counted: "небесных" (камней).
constexpr std::string_view StoneKindCounts[] = {{}, "небесных", "подземных", "мироздания"};

std::string Integer(std::int64_t Value) {
    return std::to_string(Value);
}

} // namespace

TOddsColumn PlanColumn(const TPlanReport& Report, char Separator) {
    const TRefinePlan& Plan = Report.Plan;
    const TRefinePrices& Prices = Report.Prices;
    auto Real = [Separator](long double Value, int Decimals) {
        return ReadableReal(double(Value), Decimals, Separator);
    };
    auto Plain = [](long double Value) { return PlainReal(double(Value)); };

    TOddsColumn Column = {
        {"plan", {}, PlanLetters(Plan), {}},
        {"from", {}, Integer(Plan.StartLevel), {}},
        {"to", {}, Integer(Plan.EndLevel), {}},
        {"price", {}, Integer(Prices.Mirage), {}},
    };
    const auto& Stones = Prices.Stones;
    if (Stones[rmHeavenlyStone] == Stones[rmUndergroundStone] &&
        Stones[rmUndergroundStone] == Stones[rmCreationStone])
        Column.push_back({"stone_price", {}, Integer(Stones[rmHeavenlyStone]), {}});
    for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Column.push_back({StoneKindKeys[Mode], {}, Integer(Stones[Mode]), {}});

    Column.push_back({{}, "Попыток", {}, {}});
    Column.push_back({"mean", "в среднем", Plain(Report.Mean), Real(Report.Mean, AttemptDecimals)});
    Column.push_back({"sd", "стандартное отклонение", Plain(Report.StandardDeviation),
                      Real(Report.StandardDeviation, AttemptDecimals)});
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I) {
        const std::string Attempts = Integer(Report.Quantiles[I]);
        Column.push_back({QuantileLevels[I].Name, QuantileLabel(QuantileLevels[I].Level, Separator),
                          Attempts, GroupDigits(Attempts)});
    }

    Column.push_back({{}, "Камней в среднем", {}, {}});
    Column.push_back({"mean_stones", "всего", Plain(Report.MeanStones),
                      Real(Report.MeanStones, AttemptDecimals)});
    for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Column.push_back({{},
                          std::string(StoneKindCounts[Mode]),
                          {},
                          Real(Report.MeanAttemptsByMode[Mode], AttemptDecimals)});

    Column.push_back({{}, "Стоимость в среднем", {}, {}});
    Column.push_back({"mean_mirage_cost", "миражей", Plain(Report.MeanMirageCost),
                      Real(Report.MeanMirageCost, 0)});
    Column.push_back(
        {"mean_stone_cost", "камней", Plain(Report.MeanStoneCost), Real(Report.MeanStoneCost, 0)});
    Column.push_back(
        {"mean_total_cost", "всего", Plain(Report.MeanTotalCost), Real(Report.MeanTotalCost, 0)});
    Column.push_back({"mean_stone_cost_rub", "камней, руб", Plain(Report.MeanStoneCostRub),
                      Real(Report.MeanStoneCostRub, RoubleDecimals)});

    Column.push_back({{}, "Один режим на всех уровнях", {}, {}});
    Column.push_back({"cheapest_single_mode", "самый дешёвый",
                      std::string(ModeName(Report.CheapestSingleMode)),
                      std::string(ModeRule(Report.CheapestSingleMode).Tag)});
    Column.push_back({"cheapest_single_mode_cost", "его стоимость в среднем",
                      Plain(Report.CheapestSingleModeCost),
                      Real(Report.CheapestSingleModeCost, 0)});
    // Below zero where the plan costs more than the mode alone.
    const long double Saving = 1 - Report.MeanTotalCost / Report.CheapestSingleModeCost;
    Column.push_back({{},
                      "стратегия дешевле на",
                      {},
                      std::isfinite(double(Saving)) ? Real(100 * Saving, SavingDecimals) + " %"
                                                    : std::string(MissingFigure)});

    if (Report.Within) {
        const std::string Attempts = Integer(Report.Within->Attempts);
        Column.push_back({{}, "Бюджет", {}, {}});
        Column.push_back({"within", "попыток", Attempts, GroupDigits(Attempts)});
        Column.push_back({"chance_within", "шанс уложиться", PlainReal(Report.Within->Chance),
                          ReadablePercent(Report.Within->Chance, Separator)});
    }

    Column.push_back({{}, "Попыток на уровне, в среднем", {}, {}});
    for (const TPlanLevel& Level : Report.Levels) {
        // Built up piece by piece: GCC 12 misreads "+" + std::string as an
        // overlapping copy.
        std::string Label(1, '+');
        Label += Integer(Level.TargetLevel);
        Label += ' ';
        Label += ModeRule(Level.Mode).Tag;
        Column.push_back({{}, std::move(Label), {}, Real(Level.MeanAttempts, AttemptDecimals)});
    }
    return Column;
}

TOddsColumn FrontierColumn(const TFrontierRow& Row, char Separator) {
    const bool Last = std::isinf(double(Row.StonePriceTo));
    const std::string Letters = PlanLetters(Row.Plan);
    return {
        {"plan", "стратегия", Letters, Letters},
        {"stone_price_from", "цена камня от", PlainReal(double(Row.StonePriceFrom)),
         ReadableReal(double(Row.StonePriceFrom), 0, Separator)},
        {"stone_price_to", "до", Last ? "inf" : PlainReal(double(Row.StonePriceTo)),
         Last ? "∞" : ReadableReal(double(Row.StonePriceTo), 0, Separator)},
        {"mean", "попыток в среднем", PlainReal(double(Row.MeanAttempts)),
         ReadableReal(double(Row.MeanAttempts), AttemptDecimals, Separator)},
        {"mean_stones", "камней в среднем", PlainReal(double(Row.MeanStones)),
         ReadableReal(double(Row.MeanStones), AttemptDecimals, Separator)},
    };
}
