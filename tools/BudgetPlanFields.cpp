/*
 * Turns a solved budget report into output fields and text. The column lists a key, a label, a
 * plain value for scripts and a grouped or percent form for readers, in that order, and leaves
 * empty what one of the two doesn't need. The plan itself goes out apart, as ranges of money per
 * target level, either tab-separated or as sentences, and a short note tells of rounded prices.
 * These functions read unit indexes through the plan's own grid, so a plan and its grid must stay
 * together.
 */
#include "BudgetPlanFields.h"

#include "NumberText.h"
#include "PlanLetters.h"

#include <string_view>

namespace {

// Indexed by TRefineMode, so the order must follow that enum. The first entry is empty because
// playing without stones has no stone price, and the loop over the kinds leaves it out.
constexpr std::string_view StoneKindKeys[] = {
    {}, "heavenly_price", "underground_price", "creation_price"};
constexpr std::string_view ChanceKeys[] = {"chance_none", "chance_heavenly", "chance_underground",
                                           "chance_creation"};
// The modes as a sentence names them.
constexpr std::string_view ModeWords[] = {"без камней", "небесный камень", "подземный камень",
                                          "камень мироздания"};

std::string Integer(std::int64_t Value) {
    return std::to_string(Value);
}

std::string Money(std::int64_t Value) {
    return GroupDigits(Integer(Value));
}

// A chance within a budget can be a certainty (free attempts).
std::string Percent(double Chance, char Separator) {
    // Only an exact 1 is a certainty here; 0.9999 still goes to ReadablePercent.
    return Chance == 1 ? std::string("100 %") : ReadablePercent(Chance, Separator);
}

// A chance found on a coarser unit: at least so much.
std::string ChanceText(const TMoneyGrid& Grid, double Chance, char Separator) {
    return (Grid.Rounded ? "не меньше " : "") + Percent(Chance, Separator);
}

} // namespace

TOddsColumn BudgetPlanColumn(const TBudgetPlanReport& Report, char Separator) {
    const TBudgetClimb& Climb = Report.Climb;
    const TBudgetPlan& Best = Report.Best;
    TOddsColumn Column = {
        {"from", {}, Integer(Climb.StartLevel), {}},
        {"to", {}, Integer(Climb.EndLevel), {}},
        {"price", {}, Integer(Climb.Prices.Mirage), {}},
    };
    for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Column.push_back({StoneKindKeys[Mode], {}, Integer(Climb.Prices.Stones[Mode]), {}});
    Column.push_back({"budget", "бюджет", Integer(Climb.Budget), Money(Climb.Budget)});
    // No money step where the money is all one.
    const bool Steps = !Best.Grid.OneCell();
    // With a single cell the unit tells nothing, so scripts read 0 and the table shows a dash.
    Column.push_back({"unit", "шаг денег", Steps ? Integer(Best.Grid.Unit) : "0",
                      Steps ? Money(Best.Grid.Unit) : "—"});
    // No label or readable text here: the table tells of rounding through ChanceText and
    // BudgetRoundingNote.
    Column.push_back({"rounded", {}, Best.Grid.Rounded ? "1" : "0", {}});

    Column.push_back({{}, "Шанс уложиться в бюджет", {}, {}});
    Column.push_back({"best_chance", "лучшая стратегия", PlainReal(Best.Chance),
                      ChanceText(Best.Grid, Best.Chance, Separator)});
    for (TRefineMode Mode : AllModes) {
        // Each mode brings its own grid, and that grid, not the best plan's, decides whether its
        // chance is worded as a lower bound.
        const TPlanChance& Alone = Report.ModeAlone[Mode];
        Column.push_back({ChanceKeys[Mode], "только " + std::string(ModeWords[Mode]),
                          PlainReal(Alone.Chance),
                          ChanceText(Alone.Grid, Alone.Chance, Separator)});
    }
    const std::string Letters = PlanLetters(Report.CheapestPlan);
    Column.push_back({"cheapest_plan", "самая дешёвая в среднем стратегия", Letters, Letters});
    Column.push_back(
        {"cheapest_plan_chance", "её шанс", PlainReal(Report.CheapestPlanChance.Chance),
         ChanceText(Report.CheapestPlanChance.Grid, Report.CheapestPlanChance.Chance, Separator)});

    if (Report.Simulation) {
        const TBudgetSimulationResult& Runs = *Report.Simulation;
        Column.push_back({{}, "Серия прогонов по лучшей стратегии", {}, {}});
        Column.push_back(
            {"sim_runs", "прогонов", Integer(Runs.RunsFinished), Money(Runs.RunsFinished)});
        // The seed is unsigned and skips Integer, whose signed parameter would turn a seed above
        // 9223372036854775807 negative.
        Column.push_back(
            {"sim_seed", "зерно", std::to_string(Report.Seed), std::to_string(Report.Seed)});
        Column.push_back({"sim_chance", "дошли до конца", PlainReal(Runs.Chance()),
                          Percent(Runs.Chance(), Separator)});
    }
    return Column;
}

std::string BudgetRangeLines(const TBudgetPlan& Plan) {
    std::string Out;
    // Targets start one above the start level, as a climb from 3 to 5 has the steps to 4 and to 5.
    // A target without ranges adds no line.
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        for (const TMoneyRange& Range : Plan.RangesAt(Target)) {
            Out += "range\t";
            Out += Integer(Target);
            Out += '\t';
            Out += Integer(Plan.Grid.MoneyFrom(Range.FirstUnit));
            Out += '\t';
            Out += Integer(Plan.Grid.MoneyTo(Range.LastUnit));
            Out += '\t';
            Out += ModeLetter(Range.Mode);
            Out += '\n';
        }
    return Out;
}

std::string BudgetRangeText(const TBudgetPlan& Plan) {
    std::string Out = "Лучшая стратегия: камень по уровню и деньгам на руках\n";
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target) {
        Out += "  +" + Integer(Target - 1);
        Out += " → +" + Integer(Target);
        Out += '\n';
        const auto Ranges = Plan.RangesAt(Target);
        // An empty list gets a sentence of its own, so the heading of the step never stands alone.
        if (Ranges.empty())
            Out += "    денег не хватает ни на одну попытку\n";
        for (const TMoneyRange& Range : Ranges) {
            Out += "    от " + Money(Plan.Grid.MoneyFrom(Range.FirstUnit));
            Out += " до " + Money(Plan.Grid.MoneyTo(Range.LastUnit));
            Out += ": ";
            Out += ModeWords[Range.Mode];
            Out += '\n';
        }
    }
    return Out;
}

std::string BudgetRoundingNote(const TBudgetPlan& Plan, char Separator) {
    if (!Plan.Grid.Rounded)
        return {};
    return "цены округлены до " + Money(Plan.Grid.Unit) + ": шанс не меньше " +
           Percent(Plan.Chance, Separator);
}
