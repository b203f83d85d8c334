/*
 * Builds a row's script value and readable value from one figure and passes both to Add, which
 * appends them to the column.
 */
#include "tools/refine-odds/ColumnWriter.h"

#include "text/NumberText.h"

namespace {

// Indexed by mode; the first entry is empty because Prices visits just the three stone modes.
constexpr std::string_view StoneKindKeys[] = {
    {}, "heavenly_price", "underground_price", "creation_price"};

} // namespace

void TColumnWriter::Count(std::string_view Key, std::string_view Label, std::int64_t Value) {
    std::string Text = std::to_string(Value);
    std::string Grouped = GroupDigits(Text);
    Add(Key, Label, std::move(Text), std::move(Grouped));
}

void TColumnWriter::Real(std::string_view Key, std::string_view Label, long double Value,
                         int Decimals) {
    // Decimals shapes the readable form alone; scripts get PlainReal's digits.
    Add(Key, Label, PlainReal(double(Value)), ReadableReal(double(Value), Decimals, Separator));
}

void TColumnWriter::Percent(std::string_view Key, std::string_view Label, double Chance) {
    Add(Key, Label, PlainReal(Chance), ReadablePercent(Chance, Separator));
}

void TColumnWriter::RealOrMissing(std::string_view Key, std::string_view Label,
                                  std::optional<long double> Value, int Decimals) {
    // A missing figure loses its key, so scripts see no row, while the table keeps the row and
    // stays aligned with the other columns.
    if (Value)
        Real(Key, Label, *Value, Decimals);
    else
        Add({}, Label, {}, std::string(MissingFigure));
}

void TColumnWriter::Prices(const TRefinePrices& Prices, bool StonePrice) {
    Plain("price", std::to_string(Prices.Mirage));
    const auto& Stones = Prices.Stones;
    // Two comparisons settle that all three match, after which any one can stand for them.
    if (StonePrice && Stones[rmHeavenlyStone] == Stones[rmUndergroundStone] &&
        Stones[rmUndergroundStone] == Stones[rmCreationStone])
        Plain("stone_price", std::to_string(Stones[rmHeavenlyStone]));
    for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Plain(StoneKindKeys[Mode], std::to_string(Stones[Mode]));
}

void TColumnWriter::Within(const std::optional<TWithinOdds>& Within) {
    if (!Within)
        return;
    Heading("Бюджет");
    Count("within", "попыток", Within->Attempts);
    Percent("chance_within", "шанс уложиться", Within->Chance);
}
