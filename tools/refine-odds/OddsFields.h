#pragma once

#include "odds/OddsReport.h"
#include "series/ClimbSeries.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of refine-odds' output, in both of its forms.
struct TOddsField {
    std::string_view Key; // the tsv key; empty: for the text table only
    std::string Label;    // the table's row; empty: for tsv only
    std::string Plain;    // the value for scripts
    std::string Readable; // the value for people; empty under a label: a heading
};

// What people read of a mean number of attempts and of roubles, and in
// place of a figure that is missing, in every table of the tool.
inline constexpr int AttemptDecimals = 2;
inline constexpr int RoubleDecimals = 2;
inline constexpr std::string_view MissingFigure = "—";

// A mode's column. Columns of one climb have the same rows, row by row, so
// that the table can set them side by side: a figure a mode lacks reads "—".
using TOddsColumn = std::vector<TOddsField>;

TOddsColumn OddsColumn(const TOddsReport& Report, char DecimalSeparator);

// The game's rule: where the item stands, keyed item_at after the climb's
// "to", for scripts.
void AddItemLevel(TOddsColumn& Column, int ItemLevel);

// "хватит с шансом 99,9 %": the row of a quantile.
std::string QuantileLabel(TFraction Level, char DecimalSeparator);

// The figures of a series of simulated runs, to follow a column's exact ones;
// with MeanTotalCost, what the runs cost on average in the game's money.
void AppendSeriesFields(TOddsColumn& Column, const TSeriesResult& Series, std::uint64_t Seed,
                        char DecimalSeparator,
                        std::optional<long double> MeanTotalCost = std::nullopt);
