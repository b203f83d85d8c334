/*
 * Turns a plan's report or a frontier row into the fields that the tables and the tsv lines are
 * made from. PlanColumn passes one TColumnWriter through the row helpers in turn, so the order of
 * the calls is the order of the rows. FrontierColumn needs no writer and lists its five fields
 * directly. A field given an empty key is meant for the table alone, since the tsv form skips it.
 */
#include "tools/refine-odds/PlanFields.h"

#include "rules/PlanLetters.h"
#include "text/NumberText.h"
#include "tools/common/ModeNames.h"
#include "tools/refine-odds/ColumnWriter.h"

#include <cmath>
#include <string>

namespace {

constexpr int SavingDecimals = 2;

// The stones of each kind, counted: "небесных" (камней).
constexpr std::string_view StoneKindCounts[] = {{}, "небесных", "подземных", "мироздания"};

// Each row ties a key and a label to a member of the report and its number of decimals, so a new
// figure needs only a new line here.
constexpr TRealRow<TPlanReport> AttemptRows[] = {
    {"mean", "в среднем", &TPlanReport::Mean, AttemptDecimals},
    {"sd", "стандартное отклонение", &TPlanReport::StandardDeviation, AttemptDecimals},
};

constexpr TRealRow<TPlanReport> CostRows[] = {
    {"mean_mirage_cost", "миражей", &TPlanReport::MeanMirageCost, 0},
    {"mean_stone_cost", "камней", &TPlanReport::MeanStoneCost, 0},
    {"mean_total_cost", "всего", &TPlanReport::MeanTotalCost, 0},
    {"mean_stone_cost_rub", "камней, руб", &TPlanReport::MeanStoneCostRub, RoubleDecimals},
};

void StoneRows(TColumnWriter& Out, const TPlanReport& Report) {
    Out.Heading("Камней в среднем");
    Out.Real("mean_stones", "всего", Report.MeanStones, AttemptDecimals);
    // StoneKindCounts is indexed by the mode's value. Its first entry stays empty because this
    // loop names the three stones only.
    for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Out.Real({}, StoneKindCounts[Mode], Report.MeanAttemptsByMode[Mode], AttemptDecimals);
}

// The plan against the cheapest mode alone.
void SingleModeRows(TColumnWriter& Out, const TPlanReport& Report) {
    Out.Heading("Один режим на всех уровнях");
    Out.Field("cheapest_single_mode", "самый дешёвый",
              std::string(ModeName(Report.CheapestSingleMode)),
              std::string(ModeRule(Report.CheapestSingleMode).Tag));
    Out.Real("cheapest_single_mode_cost", "его стоимость в среднем", Report.CheapestSingleModeCost,
             0);
    // Below zero where the plan costs more than the mode alone.
    const long double Saving = 1 - Report.MeanTotalCost / Report.CheapestSingleModeCost;
    // A plan at 900 against a single mode at 1000 gives 1 - 0.9, shown as 10 %. When the single
    // mode costs nothing the division yields NaN or an infinity, and the missing-figure mark is
    // shown instead.
    Out.Field({}, "стратегия дешевле на", {},
              std::isfinite(double(Saving))
                  ? ReadableReal(double(100 * Saving), SavingDecimals, Out.DecimalSeparator()) +
                        " %"
                  : std::string(MissingFigure));
}

void LevelRows(TColumnWriter& Out, const TPlanReport& Report) {
    Out.Heading("Попыток на уровне, в среднем");
    for (const TPlanLevel& Level : Report.Levels) {
        // Built up piece by piece: GCC 12 misreads "+" + std::string as an
        // overlapping copy.
        std::string Label(1, '+');
        Label += std::to_string(Level.TargetLevel);
        Label += ' ';
        Label += ModeRule(Level.Mode).Tag;
        // The label changes with the plan, for instance "+3 " and the mode's tag, so it gets no
        // key.
        Out.Real({}, Label, Level.MeanAttempts, AttemptDecimals);
    }
}

} // namespace

TOddsColumn PlanColumn(const TPlanReport& Report, char Separator) {
    TColumnWriter Out(Separator);
    Out.Plain("plan", PlanLetters(Report.Plan));
    Out.Plain("from", std::to_string(Report.Plan.StartLevel));
    Out.Plain("to", std::to_string(Report.Plan.EndLevel));
    Out.Prices(Report.Prices, true);
    Out.Heading("Попыток");
    Out.Reals<TPlanReport>(Report, AttemptRows);
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Out.Count(QuantileLevels[I].Name, QuantileLabel(QuantileLevels[I].Level, Separator),
                  Report.Quantiles[I]);
    StoneRows(Out, Report);
    Out.Heading("Стоимость в среднем");
    Out.Reals<TPlanReport>(Report, CostRows);
    SingleModeRows(Out, Report);
    Out.Within(Report.Within);
    LevelRows(Out, Report);
    return Out.Take();
}

TOddsColumn FrontierColumn(const TFrontierRow& Row, char Separator) {
    // The last stretch of stone prices has no upper end. It is written as "inf" for programs and
    // "∞" for people, without going through the number formatting.
    const bool Last = std::isinf(double(Row.StonePriceTo));
    const std::string Letters = PlanLetters(Row.Plan);
    // In each field the third text is the plain number for tsv and the fourth the rounded one for
    // the table. The plan's letters serve as both.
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
