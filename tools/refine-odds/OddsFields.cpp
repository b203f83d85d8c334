/*
 * Turns an odds report into the column of rows that the tool prints for one mode. OddsColumn
 * drives a single TColumnWriter through the sections in print order, and the helpers append to
 * that same writer, so the order of the calls is the order of the output. AddItemLevel and
 * AppendSeriesFields work later, on a column already taken out of its writer. Figures meant for
 * one form alone are given an empty key or an empty label.
 */
#include "tools/refine-odds/OddsFields.h"

#include "text/NumberText.h"
#include "tools/common/ModeNames.h"
#include "tools/refine-odds/ColumnWriter.h"

#include <algorithm>
#include <string>

namespace {

// Scripts get the mirage cost of these quantiles only.
constexpr std::string_view MirageCostKeys[QuantileLevels.size()] = {
    {}, {}, "p50_mirage_cost", {}, "p90_mirage_cost", {}, "p99_mirage_cost", {}};

// "10", "99,9": the level in percent, for the row labels.
std::string PercentOf(TFraction Level, char DecimalSeparator) {
    // A level of 999/1000 becomes 99.9, written with one decimal and the caller's separator.
    std::string Text = ReadableReal(100.0 * double(Level.Numerator) / double(Level.Denominator), 1,
                                    DecimalSeparator);
    // Cuts the separator and the zero after it, two characters, so that "10,0" reads "10" while
    // "99,9" stays whole.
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

namespace {

// Pointers to members let TColumnWriter::Reals read each figure off whichever report it is handed.
constexpr TRealRow<TOddsReport> AttemptRows[] = {
    {"mean", "в среднем", &TOddsReport::Mean, AttemptDecimals},
    {"sd", "стандартное отклонение", &TOddsReport::StandardDeviation, AttemptDecimals},
};

// The attempts, the mirages' cost and the stones' cost in roubles that each
// quantile of the attempts needs.
void QuantileRows(TColumnWriter& Out, const TOddsReport& Report) {
    const char Separator = Out.DecimalSeparator();
    // Decides between figures and dashes in the stone section; the number of rows is the same
    // either way.
    const bool Stones = ModeRule(Report.Mode).ReportsStoneCost;
    const auto& Quantiles = Report.Quantiles;
    auto Label = [Separator](std::size_t I) {
        return QuantileLabel(QuantileLevels[I].Level, Separator);
    };
    // Report.Quantiles runs parallel to QuantileLevels, so one index serves the name, the label
    // and the figure.
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Out.Count(QuantileLevels[I].Name, Label(I), Quantiles[I].Attempts);

    Out.Heading("Стоимость миражей");
    Out.Real("mean_mirage_cost", "в среднем", Report.MeanMirageCost, 0);
    // Every level gets a table row, but those with an empty entry in MirageCostKeys stay out of
    // the scripts' output. The cost is already text here, so it needs grouping alone.
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Out.Field(MirageCostKeys[I], Label(I), Quantiles[I].MirageCost,
                  GroupDigits(Quantiles[I].MirageCost));

    Out.Heading("Стоимость камней, руб");
    // An empty optional makes RealOrMissing write the dash, which keeps this mode's rows level
    // with those of modes that do report a stone cost.
    const auto StoneCost = [Stones](long double Value) {
        return Stones ? std::optional(Value) : std::nullopt;
    };
    Out.RealOrMissing(Stones ? "mean_stone_cost_rub" : "", "в среднем",
                      StoneCost(Report.MeanStoneCostRub), RoubleDecimals);
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        Out.RealOrMissing({}, Label(I), StoneCost(Quantiles[I].StoneCostRub), RoubleDecimals);
}

// The mean attempts of each step, and from the start up to each level.
void StepRows(TColumnWriter& Out, const TOddsReport& Report) {
    Out.Heading("Попыток на шаге, в среднем");
    for (const TStepOdds& Step : Report.Steps)
        Out.Real({}, Arrow(Step.TargetLevel - 1, Step.TargetLevel), Step.StepMean, AttemptDecimals);
    Out.Heading("Попыток от начала, в среднем");
    // These means count from the item's own level, so with an item at 2 the labels read 2 → 3, 2 →
    // 4 and so on.
    for (const TStepOdds& Step : Report.Steps)
        Out.Real({}, Arrow(Report.ItemLevel, Step.TargetLevel), Step.MeanUpTo, AttemptDecimals);
}

} // namespace

TOddsColumn OddsColumn(const TOddsReport& Report, char Separator) {
    TColumnWriter Out(Separator);
    Out.Plain("mode", std::string(ModeName(Report.Mode)));
    Out.Plain("from", std::to_string(Report.Climb.StartLevel));
    Out.Plain("to", std::to_string(Report.Climb.EndLevel));
    Out.Plain("price", std::to_string(Report.Price));
    Out.Heading("Попыток");
    Out.Reals<TOddsReport>(Report, AttemptRows);
    QuantileRows(Out, Report);
    Out.Within(Report.Within);
    StepRows(Out, Report);
    return Out.Take();
}

void AddItemLevel(TOddsColumn& Column, int ItemLevel) {
    const auto To = std::find_if(Column.begin(), Column.end(),
                                 [](const TOddsField& Field) { return Field.Key == "to"; });
    const std::string Level = std::to_string(ItemLevel);
    // Goes right after "to", or at the end if that key is absent. The empty label keeps the row
    // out of the table.
    Column.insert(To == Column.end() ? To : To + 1, {"item_at", {}, Level, {}});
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
    // A series too short to register any time reports a speed of 0 instead of dividing by zero.
    const double PerSecond = Series.Seconds > 0 ? double(Series.Attempts) / Series.Seconds : 0;

    Column.push_back({{}, "Серия прогонов", {}, {}});
    Push("sim_runs", "прогонов", Count(Series.RunsFinished));
    // The seed is an identifier to be typed back in, so it is not grouped even for people.
    const std::string SeedText = std::to_string(Seed);
    Push("sim_seed", "зерно", {SeedText, SeedText});
    Push("sim_mean", "попыток в среднем",
         {PlainReal(double(Series.Mean)),
          ReadableReal(double(Series.Mean), AttemptDecimals, Separator)});
    Push("sim_p50", "хватило в 50 % прогонов", Count(Series.P50));
    Push("sim_p90", "хватило в 90 % прогонов", Count(Series.P90));
    Push("sim_p99", "хватило в 99 % прогонов", Count(Series.P99));
    // The row is left out, not dashed, when there is no cost, so columns shown side by side need
    // the cost passed for all of them or for none.
    if (MeanTotalCost)
        Push("sim_mean_total_cost", "стоимость в среднем",
             {PlainReal(double(*MeanTotalCost)),
              ReadableReal(double(*MeanTotalCost), 0, Separator)});
    Push("sim_attempts_per_s", "попыток в секунду",
         {PlainReal(PerSecond), ReadableReal(PerSecond, 0, Separator)});
}
