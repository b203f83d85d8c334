#pragma once

#include "odds/OddsReport.h"
#include "rules/RefinePrices.h"
#include "tools/refine-odds/OddsFields.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A row whose figure is a real member of a report: a table of them reads
// the rows of one section off the report.
template <typename TReport>
struct TRealRow {
    std::string_view Key; // empty: for the text table only
    std::string_view Label;
    long double TReport::*Value;
    int Decimals;
};

// Writes a column's fields one row at a time, each figure in both forms.
class TColumnWriter {
public:
    explicit TColumnWriter(char DecimalSeparator) : Separator(DecimalSeparator) {}

    // A heading of the text table.
    void Heading(std::string_view Label) { Add({}, Label, {}, {}); }
    // A value for scripts only.
    void Plain(std::string_view Key, std::string Value) { Add(Key, {}, std::move(Value), {}); }
    void Field(std::string_view Key, std::string_view Label, std::string Plain,
               std::string Readable) {
        Add(Key, Label, std::move(Plain), std::move(Readable));
    }
    void Count(std::string_view Key, std::string_view Label, std::int64_t Value);
    void Real(std::string_view Key, std::string_view Label, long double Value, int Decimals);
    void Percent(std::string_view Key, std::string_view Label, double Chance);
    // Missing where there is no such figure, "—" in the table.
    void RealOrMissing(std::string_view Key, std::string_view Label,
                       std::optional<long double> Value, int Decimals);

    template <typename TReport>
    void Reals(const TReport& Report, std::span<const TRealRow<TReport>> Rows) {
        for (const TRealRow<TReport>& Row : Rows)
            Real(Row.Key, Row.Label, Report.*Row.Value, Row.Decimals);
    }

    // The keyed prices of the mirage and each stone; with StonePrice, the
    // one price of all three where they are equal.
    void Prices(const TRefinePrices& Prices, bool StonePrice);
    // The budget in attempts, where one was asked for.
    void Within(const std::optional<TWithinOdds>& Within);

    char DecimalSeparator() const { return Separator; }
    TOddsColumn Take() { return std::move(Column); }

private:
    void Add(std::string_view Key, std::string_view Label, std::string Plain,
             std::string Readable) {
        Column.push_back({Key, std::string(Label), std::move(Plain), std::move(Readable)});
    }

    char Separator;
    TOddsColumn Column;
};
