// refine-odds: the exact odds of a climb, solved from the refining rules:
// mean, spread, quantiles and costs of its attempts, for one mode or all four;
// or for a plan that picks the stone level by level, the cheapest plan at the
// user's prices, and the plans that are cheapest as the stones' price goes up;
// or the best chance of the climb within a budget, and how to spend it; or
// the least money for a chance, and the stone for the next attempt of an item
// with money in hand.

#include "advice/Advice.h"
#include "advice/BudgetForChance.h"
#include "budget/BudgetSimulation.h"
#include "budget/BudgetSolver.h"
#include "odds/OddsReport.h"
#include "plans/CheapestPlan.h"
#include "plans/PlanFrontier.h"
#include "plans/PlanReport.h"
#include "rules/PlanLetters.h"
#include "series/ClimbSeries.h"
#include "series/SeriesCost.h"
#include "text/DecimalSeparator.h"
#include "text/NumberText.h"
#include "text/ParseInt32.h"
#include "text/ParseNumber.h"
#include "tools/common/CommandLine.h"
#include "tools/refine-odds/AdviceFields.h"
#include "tools/refine-odds/BudgetForFields.h"
#include "tools/refine-odds/BudgetPlanFields.h"
#include "tools/refine-odds/OddsFields.h"
#include "tools/refine-odds/OddsOptions.h"
#include "tools/refine-odds/OddsOutput.h"
#include "tools/refine-odds/OddsWords.h"
#include "tools/refine-odds/PlanFields.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Footer =
    "Точный расчёт по номинальным шансам правил. «Хватит с шансом q» — наименьшее\n"
    "число попыток, за которое подъём завершается с вероятностью не ниже q.";

constexpr std::string_view PlanLegend =
    "N — без камней, H — небесный камень, U — подземный камень, C — камень мироздания.";

constexpr std::string_view BudgetFooter =
    "Бюджет — деньги на весь подъём, миражи и камни вместе; попытки идут, пока\n"
    "денег хватает хотя бы на одну. Точный расчёт по номинальным шансам правил.";

constexpr std::string_view FrontierFooter =
    "Цена камня — одна для всех трёх камней, в той же валюте, что и цена миража.\n"
    "На каждом отрезке цены у стратегии наименьшая средняя стоимость подъёма.";

// Needs From and To to be set, as both are dereferenced unchecked. The item's level is named apart
// because with --item-at the climb itself is counted from 0.
std::string Title(const TOptions& Options) {
    std::string Text =
        "Подъём " + std::to_string(*Options.From) + " → " + std::to_string(*Options.To);
    if (Options.ItemAt)
        Text += ", предмет на +" + std::to_string(*Options.ItemAt);
    return Text + ", цена миража " + GroupDigits(std::to_string(Options.Price));
}

// A footer, with the game's rule said where the figures follow it.
std::string WithRule(const TOptions& Options, std::string Footer) {
    // Without --item-at the footer comes back unchanged. With it From is 0, and that start level
    // decides which wording FailureRuleNote picks.
    if (Options.ItemAt)
        Footer += "\n" + FailureRuleNote(*Options.From);
    return Footer;
}

std::string PriceText(std::int64_t Price) {
    return GroupDigits(std::to_string(Price));
}

// The title of a plan's table: the climb and every price.
std::string PlanTitle(const TOptions& Options, const TRefinePrices& Prices) {
    const auto& Stones = Prices.Stones;
    // Three equal prices are shown as one: 5000 for each stone gives a single "цена камня", while
    // 5000, 5000 and 6000 list all three by name.
    if (Stones[rmHeavenlyStone] == Stones[rmUndergroundStone] &&
        Stones[rmUndergroundStone] == Stones[rmCreationStone])
        return Title(Options) + ", цена камня " + PriceText(Stones[rmHeavenlyStone]);
    return Title(Options) + ", цены камней: небесный " + PriceText(Stones[rmHeavenlyStone]) +
           ", подземный " + PriceText(Stones[rmUndergroundStone]) + ", мироздания " +
           PriceText(Stones[rmCreationStone]);
}

TSeriesSettings SeriesSettings(const TClimbChain& Climb, const TOptions& Options,
                               std::uint64_t Seed) {
    // Simulate is dereferenced here, so callers check it first. A thread count from the user wins
    // over the default, and no histogram edges are given because the output uses none.
    return {.Climb = Climb,
            .Runs = *Options.Simulate,
            .Seed = Seed,
            .Threads = Options.Threads.value_or(TClimbSeries::DefaultThreads()),
            .HistogramEdges = {}};
}

// The table or the tsv lines of every mode asked for.
std::string ModesOutput(const TOptions& Options, std::uint64_t Seed) {
    const char Separator = UserDecimalSeparator();
    std::vector<TOddsColumn> Columns;
    std::vector<std::string> Headings;
    for (TRefineMode Mode : Options.Modes) {
        // Every mode climbs the same levels, and each one's column and heading are pushed in the
        // same pass. That keeps Columns and Headings equal in length, as TableText asserts.
        const TClimbChain Climb{Mode, *Options.From, *Options.To};
        Columns.push_back(OddsColumn(
            MakeOddsReport(Climb, Options.Price, Options.Within, Options.ItemAt), Separator));
        if (Options.ItemAt)
            AddItemLevel(Columns.back(), *Options.ItemAt);
        // The simulated figures are added below the exact ones of the same column. All modes get
        // the same seed, and the series is finished with before the next mode starts its own.
        if (Options.Simulate) {
            TClimbSeries Series(SeriesSettings(Climb, Options, Seed));
            AppendSeriesFields(Columns.back(), Series.Wait(), Seed, Separator);
        }
        Headings.emplace_back(ModeRule(Mode).Tag);
    }
    // The headings and the footer go into the table only. In tsv form the blocks follow the order
    // of Options.Modes.
    return Options.Format == TFormat::Tsv ? TsvText(Columns)
                                          : TableText(Title(Options), Headings, Columns,
                                                      WithRule(Options, std::string(Footer)));
}

// The report of the plan given, or of the cheapest one.
std::string PlanOutput(const TOptions& Options, std::uint64_t Seed) {
    const char Separator = UserDecimalSeparator();
    // The leading :: is needed: the variable being declared already hides the function of the same
    // name.
    const TRefinePrices Prices = ::Prices(Options);
    // For Best the plan is computed from the prices, otherwise it is read from the letters. The
    // letters must form a plan for exactly this climb, since the result is dereferenced with no
    // fallback.
    const TRefinePlan Plan = *Options.Task == TTask::Best
                                 ? CheapestPlan(*Options.From, *Options.To, Prices).Plan
                                 : *PlanOfLetters(Options.PlanLetters, *Options.From, *Options.To);
    TOddsColumn Column =
        PlanColumn(MakePlanReport(Plan, Prices, Options.Within, Options.ItemAt), Separator);
    if (Options.ItemAt)
        AddItemLevel(Column, *Options.ItemAt);
    if (Options.Simulate) {
        TSeriesSettings Settings = SeriesSettings(TClimbChain(Plan), Options, Seed);
        // Set before Settings is moved into the series. A plan may use a different stone on each
        // level, so a bare total of attempts could not be priced.
        Settings.CountAttemptsByLevel = true;
        TClimbSeries Series(std::move(Settings));
        // Result is held by reference, so Series has to outlive the lines that read it.
        const TSeriesResult& Result = Series.Wait();
        AppendSeriesFields(Column, Result, Seed, Separator, SeriesMeanCost(Result, Plan, Prices));
    }
    // A single column is passed as a span of length one, which spares a vector. The heading and
    // the legend below are built for the table alone.
    if (Options.Format == TFormat::Tsv)
        return TsvText({&Column, 1});
    const std::string Heading =
        (*Options.Task == TTask::Best ? "лучшая стратегия " : "стратегия ") + PlanLetters(Plan);
    return TableText(PlanTitle(Options, Prices), {&Heading, 1}, {&Column, 1},
                     WithRule(Options, std::string(PlanLegend) + "\n" + std::string(Footer)));
}

std::string FrontierOutput(const TOptions& Options) {
    const char Separator = UserDecimalSeparator();
    std::vector<TOddsColumn> Rows;
    // Only the mirage price is passed in. The price of a stone is what varies along the frontier,
    // so the stone prices among the options play no part here.
    for (const TFrontierRow& Row : PlanFrontier(*Options.From, *Options.To, Options.Price))
        Rows.push_back(FrontierColumn(Row, Separator));
    // The rows go to RowTableText rather than TableText, because there can be many plans with few
    // figures each and they read better one under another.
    return Options.Format == TFormat::Tsv
               ? TsvText(Rows)
               : RowTableText(Title(Options) + ": самые дешёвые стратегии по цене камня", Rows,
                              std::string(PlanLegend) + "\n" + std::string(FrontierFooter));
}

// The best chance within the budget with its plan, beside the fixed plans'.
std::string BudgetPlanOutput(const TOptions& Options, std::uint64_t Seed) {
    const char Separator = UserDecimalSeparator();
    TBudgetPlanReport Report;
    // Filled by position: from, to, prices, budget, an empty value for a setting left at its
    // default, then the item's level. The solver and the comparisons below all share this one
    // climb, so their chances answer the same question.
    Report.Climb = {*Options.From,   *Options.To, Prices(Options),
                    *Options.Budget, {},          Options.ItemAt};
    Report.Best = *SolveBestWithinBudget(Report.Climb);
    // Each mode is held on all levels and measured against the same budget, to show what is gained
    // by choosing stones according to the money left.
    for (TRefineMode Mode : AllModes)
        Report.ModeAlone[Mode] = *PlanChanceWithinBudget(
            Report.Climb, TRefinePlan::Uniform(Mode, *Options.From, *Options.To));
    // This plan is chosen by its cost alone, without regard to the budget. Only its chance, on the
    // next line, takes the budget into account.
    Report.CheapestPlan = CheapestPlan(*Options.From, *Options.To, Report.Climb.Prices).Plan;
    Report.CheapestPlanChance = *PlanChanceWithinBudget(Report.Climb, Report.CheapestPlan);
    // Must come after Best is solved, because the simulation plays that solution. The seed is
    // stored with the result, so that the report can name the runs it shows.
    if (Options.Simulate) {
        TBudgetSimulation Simulation({Report.Best, Report.Climb.Prices, *Options.Simulate, Seed,
                                      Options.Threads.value_or(TClimbSeries::DefaultThreads())});
        Report.Simulation = Simulation.Wait();
        Report.Seed = Seed;
    }
    TOddsColumn Column = BudgetPlanColumn(Report, Separator);
    if (Options.ItemAt)
        AddItemLevel(Column, *Options.ItemAt);
    // The ranges do not fit the key and value fields of a column, so they are appended as lines of
    // their own after it.
    if (Options.Format == TFormat::Tsv)
        return TsvText({&Column, 1}) + BudgetRangeLines(Report.Best);
    // The rounding note may be empty. The line break is added only when there is a note, so that
    // the footer does not open with a blank line.
    std::string Footer = BudgetRoundingNote(Report.Best, Separator);
    if (!Footer.empty())
        Footer += '\n';
    Footer += BudgetFooter;
    const std::string Heading = "в бюджете";
    return TableText(PlanTitle(Options, Report.Climb.Prices), {&Heading, 1}, {&Column, 1},
                     WithRule(Options, Footer)) +
           '\n' + BudgetRangeText(Report.Best);
}

// The least money for the chance asked, for each way of spending it.
std::string BudgetForOutput(const TOptions& Options) {
    const char Separator = UserDecimalSeparator();
    const TBudgetGoal Goal{*Options.From, *Options.To, Options.ItemAt, Prices(Options),
                           *Options.ChanceGoal};
    // The answer is dereferenced unchecked, so the goal has to be one that can be solved.
    const TBudgetForChance Answer = *AnswerBudgetForChance(Goal);
    const TOddsColumn Column = BudgetForColumn(Answer, Options.ItemAt, Separator);
    if (Options.Format == TFormat::Tsv)
        return TsvText({&Column, 1});
    // The chance is shown with the digits the user typed instead of being formatted from the
    // parsed share. Where the separator is a comma, "99.5" becomes "99,5 %". The same text serves
    // the heading and the footer.
    std::string Shown = Options.ChanceGoalText;
    std::replace(Shown.begin(), Shown.end(), '.', Separator);
    Shown += " %";
    const std::string Heading = "шанс " + Shown;
    return TableText(PlanTitle(Options, Goal.Prices), {&Heading, 1}, {&Column, 1},
                     std::string(PlanLegend) + "\n" + BudgetForFooter(Answer, Shown));
}

// The stone for the next attempt of an item at --level with --money left.
std::string AdviseOutput(const TOptions& Options) {
    const char Separator = UserDecimalSeparator();
    const TBudgetClimb Climb{*Options.From, *Options.To, Prices(Options), *Options.Money, {}};
    // The tables are made first, for the whole climb and this sum of money, and Advise then looks
    // up the item's level in them. They also carry the cheapest plan that the column is given for
    // comparison.
    const TAdviceTables Tables = *SweepAdviceTablesAt(Climb);
    const TAdvice Advice = *Advise(Tables, *Options.Level, *Options.Money);
    const TOddsColumn Column = AdviceColumn(Advice, Tables.CheapestPlan, Separator);
    if (Options.Format == TFormat::Tsv)
        return TsvText({&Column, 1});
    const std::string Heading = "предмет на +" + std::to_string(*Options.Level);
    return TableText(PlanTitle(Options, Climb.Prices), {&Heading, 1}, {&Column, 1},
                     std::string(PlanLegend) + "\n" +
                         AdviceFooter(Advice, *Options.From, *Options.To));
}

std::string Output(const TOptions& Options) {
    // Chosen once per run, so that everything simulated in it shares one seed. The clock is asked
    // only when the user gave none, and a given seed of 0 counts as given.
    const std::uint64_t Seed = Options.Seed ? *Options.Seed : TClimbSeries::SeedFromClock();
    // Task must be set by now. Frontier leaves the switch for the return below, so every path
    // returns a value, and with no default label a compiler can warn about a task added later.
    switch (*Options.Task) {
    case TTask::Modes:
        return ModesOutput(Options, Seed);
    case TTask::Plan:
    case TTask::Best:
        return PlanOutput(Options, Seed);
    case TTask::BudgetPlan:
        return BudgetPlanOutput(Options, Seed);
    case TTask::BudgetFor:
        return BudgetForOutput(Options);
    case TTask::Advise:
        return AdviseOutput(Options);
    case TTask::Frontier:
        break;
    }
    return FrontierOutput(Options);
}

} // namespace

int main(int Argc, char** Argv) {
    UseBinaryStandardStreams();
    // The user's locale, as the program runs under it: only the table's
    // decimal separator follows it, every number is written without its help.
    std::setlocale(LC_ALL, "");
    TOptions Options;
    // An empty result means that the options were accepted. Wrong usage exits with 2, whereas a
    // failed calculation or write exits with 1, so a calling script can tell them apart.
    if (const auto Error = ParseOptions(Utf8Arguments(Argc, Argv), Options)) {
        std::fprintf(stderr, "refine-odds: %s (see refine-odds --help)\n", Error->c_str());
        return 2;
    }
    // The whole text is built before anything is written, so a calculation that throws leaves
    // standard output empty rather than cut short.
    std::string Out;
    try {
        // Help is tested first because Output dereferences the task, which a bare --help need not
        // set.
        Out = Options.Help ? std::string(OddsUsage) : Output(Options);
    } catch (const std::exception& Failure) {
        // Threads or the memory for the runs' results refused.
        std::fprintf(stderr, "refine-odds: the series could not run: %s\n", Failure.what());
        return 1;
    }
    // A full disk or a closed pipe may show only when the buffer is flushed, so a complete fwrite
    // alone does not prove success.
    if (std::fwrite(Out.data(), 1, Out.size(), stdout) != Out.size() || std::fflush(stdout) != 0) {
        std::fputs("refine-odds: the output could not be written\n", stderr);
        return 1;
    }
    return 0;
}
