/*
 * Lays out a solved budget plan for printing, either as a column of keyed figures or as a listing
 * of its money ranges. The column starts in a TColumnWriter and, once taken out of it, grows by
 * direct push_back calls that give key, label, script value and readable value; an empty key or
 * label keeps a row out of one of the two forms. The range listings walk the target levels upward
 * and turn grid units back into money. The chances themselves come ready in the report or the
 * plan.
 */
#include "tools/refine-odds/BudgetPlanFields.h"

#include "rules/PlanLetters.h"
#include "text/NumberText.h"
#include "tools/refine-odds/ColumnWriter.h"
#include "tools/refine-odds/OddsWords.h"

#include <string_view>

namespace {

// Indexed by TRefineMode, so the order has to follow the mode values.
constexpr std::string_view ChanceKeys[] = {"chance_none", "chance_heavenly", "chance_underground",
                                           "chance_creation"};

std::string Integer(std::int64_t Value) {
    return std::to_string(Value);
}

std::string Money(std::int64_t Value) {
    return GroupDigits(Integer(Value));
}

// Takes the rounding flag from the grid the chance was solved on. The global function expects
// Certain before Separator, the reverse of this one, and since bool and char convert to each other
// a swap there would still compile.
std::string ChanceText(const TMoneyGrid& Grid, double Chance, char Separator, bool Certain) {
    return ::ChanceText(Chance, Grid.Rounded, Certain, Separator);
}

// Whether the plan's every attempt is free.
bool FreeThroughout(const TRefinePlan& Plan, const TRefinePrices& Prices) {
    // A fixed plan is free when the mode it names is free at each target; a climb 3 -> 5 checks
    // targets 4 and 5.
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        if (Prices.AttemptPrice(Plan.ModeAt(Target)) != 0)
            return false;
    return true;
}

// The best plan has a free mode to fall back on at every level, if any.
bool AnyModeFree(const TRefinePrices& Prices) {
    for (const TRefineMode Mode : AllModes)
        if (Prices.AttemptPrice(Mode) == 0)
            return true;
    return false;
}

} // namespace

TOddsColumn BudgetPlanColumn(const TBudgetPlanReport& Report, char Separator) {
    const TBudgetClimb& Climb = Report.Climb;
    const TBudgetPlan& Best = Report.Best;
    TColumnWriter Out(Separator);
    Out.Plain("from", Integer(Climb.StartLevel));
    Out.Plain("to", Integer(Climb.EndLevel));
    Out.Prices(Climb.Prices, false);
    // Take moves the rows out, so from here on they go straight into Column and Out is done with.
    TOddsColumn Column = Out.Take();
    Column.push_back({"budget", "бюджет", Integer(Climb.Budget), Money(Climb.Budget)});
    // No money step where the money is all one.
    const bool Steps = !Best.Grid.OneCell();
    // With a single cell the scripts read 0 and the table shows the missing-figure dash.
    Column.push_back({"unit", "шаг денег", Steps ? Integer(Best.Grid.Unit) : "0",
                      Steps ? Money(Best.Grid.Unit) : std::string(MissingFigure)});
    Column.push_back({"rounded", {}, Best.Grid.Rounded ? "1" : "0", {}});

    Column.push_back({{}, "Шанс уложиться в бюджет", {}, {}});
    Column.push_back({"best_chance", "лучшая стратегия", PlainReal(Best.Chance),
                      ChanceText(Best.Grid, Best.Chance, Separator, AnyModeFree(Climb.Prices))});
    for (TRefineMode Mode : AllModes) {
        // Each mode's chance carries its own grid, so one may be marked rounded while another is
        // not.
        const TPlanChance& Alone = Report.ModeAlone[Mode];
        Column.push_back({ChanceKeys[Mode], "только " + std::string(ModeWords(Mode)),
                          PlainReal(Alone.Chance),
                          ChanceText(Alone.Grid, Alone.Chance, Separator,
                                     Climb.Prices.AttemptPrice(Mode) == 0)});
    }
    const std::string Letters = PlanLetters(Report.CheapestPlan);
    Column.push_back({"cheapest_plan", "самая дешёвая в среднем стратегия", Letters, Letters});
    Column.push_back({"cheapest_plan_chance", "её шанс",
                      PlainReal(Report.CheapestPlanChance.Chance),
                      ChanceText(Report.CheapestPlanChance.Grid, Report.CheapestPlanChance.Chance,
                                 Separator, FreeThroughout(Report.CheapestPlan, Climb.Prices))});

    // These rows exist just when the report holds a simulation, so the column's length varies with
    // it.
    if (Report.Simulation) {
        const TBudgetSimulationResult& Runs = *Report.Simulation;
        Column.push_back({{}, "Серия прогонов по лучшей стратегии", {}, {}});
        Column.push_back(
            {"sim_runs", "прогонов", Integer(Runs.RunsFinished), Money(Runs.RunsFinished)});
        Column.push_back(
            {"sim_seed", "зерно", std::to_string(Report.Seed), std::to_string(Report.Seed)});
        Column.push_back({"sim_chance", "дошли до конца", PlainReal(Runs.Chance()),
                          // A share of runs: all of them is all of them.
                          ChanceText(Runs.Chance(), false, Runs.Chance() == 1, Separator)});
    }
    return Column;
}

std::string BudgetRangeLines(const TBudgetPlan& Plan) {
    std::string Out;
    // A level without ranges gives no line here, whereas BudgetRangeText says so in words.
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
        // Target is the level being attempted, so the item stands one below: target 5 prints +4 →
        // +5.
        Out += "  +" + Integer(Target - 1);
        Out += " → +" + Integer(Target);
        Out += '\n';
        const auto Ranges = Plan.RangesAt(Target);
        if (Ranges.empty())
            Out += "    денег не хватает ни на одну попытку\n";
        for (const TMoneyRange& Range : Ranges) {
            Out += "    от " + Money(Plan.Grid.MoneyFrom(Range.FirstUnit));
            Out += " до " + Money(Plan.Grid.MoneyTo(Range.LastUnit));
            Out += ": ";
            Out += ModeWords(Range.Mode);
            Out += '\n';
        }
    }
    return Out;
}

std::string BudgetRoundingNote(const TBudgetPlan& Plan, char Separator) {
    if (!Plan.Grid.Rounded)
        return {};
    return "цены округлены до " + Money(Plan.Grid.Unit) + ": шанс " +
           ChanceText(Plan.Chance, true, false, Separator);
}
