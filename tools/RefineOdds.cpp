// refine-odds: the exact odds of a climb, solved from the refining rules:
// mean, spread, quantiles and costs of its attempts, for one mode or all four;
// or for a plan that picks the stone level by level, the cheapest plan at the
// user's prices, and the plans that are cheapest as the stones' price goes up;
// or the best chance of the climb within a budget, and how to spend it.

#include "BudgetPlanFields.h"
#include "budget/BudgetSimulation.h"
#include "budget/BudgetSolver.h"
#include "plans/CheapestPlan.h"
#include "series/ClimbSeries.h"
#include "CommandLine.h"
#include "text/DecimalSeparator.h"
#include "text/NumberText.h"
#include "OddsFields.h"
#include "OddsOutput.h"
#include "odds/OddsReport.h"
#include "text/ParseInt32.h"
#include "text/ParseNumber.h"
#include "PlanFields.h"
#include "plans/PlanFrontier.h"
#include "rules/PlanLetters.h"
#include "plans/PlanReport.h"
#include "series/SeriesCost.h"

#include <array>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The limits and defaults in this text are typed by hand, as they are in the error messages below.
// A change to MaxThreads, MaxBudget, the level range or the default price has to be carried over
// to both.
constexpr std::string_view Usage =
    "usage: refine-odds --mode none|heavenly|underground|creation|all --from S --to E\n"
    "                   [--price TEXT] [--within N] [--format text|tsv]\n"
    "                   [--simulate N [--seed X] [--threads K]]\n"
    "       refine-odds --plan LETTERS | --best --from S --to E [stone prices]\n"
    "                   [--price TEXT] [--within N] [--format text|tsv]\n"
    "                   [--simulate N [--seed X] [--threads K]]\n"
    "       refine-odds --frontier --from S --to E [--price TEXT] [--format text|tsv]\n"
    "       refine-odds --budget-plan --budget B --from S --to E [stone prices]\n"
    "                   [--price TEXT] [--format text|tsv]\n"
    "                   [--simulate N [--seed X] [--threads K]]\n"
    "  0 <= S < E <= 12\n"
    "  --price TEXT  the mirage price, read as the program reads its price field\n"
    "                (decimal or $hex, 32 bits); default 40000; not below 0\n"
    "                with --plan, --best, --frontier and --budget-plan\n"
    "  --within N    also the chance of reaching E within N attempts,\n"
    "                N a decimal number 0 .. 9223372036854775807\n"
    "  --format      text: a table to read (default); tsv: key<TAB>value lines for\n"
    "                scripts, one block per mode, reals with 15 significant digits\n"
    "  --plan LETTERS  a plan: E - S letters for the targets S+1 .. E in order,\n"
    "                N (no stones), H (heavenly), U (underground), C (creation)\n"
    "  --best        the plan of least expected cost at the given prices\n"
    "  --frontier    every plan that is the cheapest for some price of the stones,\n"
    "                one price for all three, with the range of that price\n"
    "  --budget-plan the best chance of reaching E with B in all (mirages and\n"
    "                stones), choosing the stone by level and money left, beside\n"
    "                the chances of each mode alone and of the cheapest plan\n"
    "  --budget B    the money for the whole climb, 0 .. 1000000000000000000\n"
    "  stone prices, in the game's money, decimal 0 .. 1000000000000000:\n"
    "  --stone-price C       all three stones (needed by --best and --budget-plan\n"
    "                        unless each kind has its own)\n"
    "  --heavenly-price C, --underground-price C, --creation-price C\n"
    "                        one kind apart; with --plan a kind without a price\n"
    "                        costs 0\n"
    "The figures are solved exactly from the nominal chances of the rules,\n"
    "(table[t] + 1) / 100 and 2 / table[t]; the program's draws differ from them\n"
    "by less than 2^-32. A quantile Pq is the smallest number of attempts that\n"
    "reaches E with a chance of at least q.\n"
    "  --simulate N  also play N climbs (1 .. 100000000) of each mode or of the\n"
    "                plan and give their mean and quantiles, taken the same way\n"
    "                over the runs; with --budget-plan, under the best plan, each\n"
    "                with the budget, and give the share that reached E\n"
    "  --seed X      the series' seed, 0 .. 18446744073709551615; default from\n"
    "                the clock, printed either way: a seed gives the same runs\n"
    "                whatever the number of threads\n"
    "  --threads K   worker threads, 1 .. 1024; default one per processor core\n";

// Closes the text tables of modes and, after PlanLegend, those of plans; the tsv output carries no
// footer.
constexpr std::string_view Footer =
    "Точный расчёт по номинальным шансам правил. «Хватит с шансом q» — наименьшее\n"
    "число попыток, за которое подъём завершается с вероятностью не ниже q.";

constexpr std::string_view PlanLegend =
    "N — без камней, H — небесный камень, U — подземный камень, C — камень мироздания.";

// Stands last under the budget table, after the rounding note if the plan has one.
constexpr std::string_view BudgetFooter =
    "Бюджет — деньги на весь подъём, миражи и камни вместе; попытки идут, пока\n"
    "денег хватает хотя бы на одну. Точный расчёт по номинальным шансам правил.";

constexpr std::string_view FrontierFooter =
    "Цена камня — одна для всех трёх камней, в той же валюте, что и цена миража.\n"
    "На каждом отрезке цены у стратегии наименьшая средняя стоимость подъёма.";

// What the tool is asked for.
enum TTask { tkModes, tkPlan, tkBest, tkFrontier, tkBudgetPlan };

enum TFormat { fmText, fmTsv };

// Filled option by option in whatever order they come, then checked as a whole. Optional members
// keep "not given" apart from a given 0, which the checks between options depend on; the plain
// members have a default that is usable as it is.
struct TOptions {
    std::optional<TTask> Task;
    // Set by --mode alone, one entry or all four; each becomes a column of the table.
    std::vector<TRefineMode> Modes;
    // Kept as raw letters, because how many there must be depends on --from and --to, which may
    // follow later on the command line.
    std::string PlanLetters;
    std::optional<int> From;
    std::optional<int> To;
    std::int32_t Price = 40000;
    std::optional<std::int64_t> Within;
    std::optional<std::int64_t> Budget;
    TFormat Format = fmText;
    std::optional<std::int64_t> Simulate;
    std::optional<std::uint64_t> Seed;
    std::optional<int> Threads;
    // --stone-price, then each kind's own price, by TRefineMode.
    std::optional<std::int64_t> StonePrice;
    // The slot of rmNoStones is there only so that a mode can serve as the index; no option fills
    // it.
    std::array<std::optional<std::int64_t>, 4> KindPrices;
    bool Help = false;
};

// Indexed by TRefineMode like KindPrices, so a name found at one index is stored at the same index
// there. The first entry is empty and is never compared with an argument.
constexpr std::string_view KindPriceOptions[] = {
    {}, "--heavenly-price", "--underground-price", "--creation-price"};

constexpr int MaxThreads = 1024;
// 10^18 leaves room in a signed 64-bit integer, whose top is about 9.22 * 10^18.
constexpr std::int64_t MaxBudget = 1'000'000'000'000'000'000;

// The order of the list for "all" is the order of the columns and blocks in the output. Any other
// name gives one mode, and an unknown one gives nullopt, which the caller words as an error.
std::optional<std::vector<TRefineMode>> ParseModes(std::string_view Name) {
    if (Name == "all")
        return std::vector<TRefineMode>{rmNoStones, rmHeavenlyStone, rmUndergroundStone,
                                        rmCreationStone};
    if (const auto Mode = ModeOfName(Name))
        return std::vector<TRefineMode>{*Mode};
    return std::nullopt;
}

std::string Quoted(std::string_view Text) {
    std::string Out = "'";
    Out += Text;
    Out += '\'';
    return Out;
}

// Sets the task; the error message when another one was asked for already.
std::optional<std::string> SetTask(TTask Task, TOptions& Options) {
    // Asking for the same task twice is accepted, and the later value stands: "--mode none --mode
    // all" gives all four modes. Only a different task is refused.
    if (Options.Task && *Options.Task != Task)
        return std::string("--mode, --plan, --best, --frontier and --budget-plan go one at a time");
    Options.Task = Task;
    return std::nullopt;
}

// Shared by the common stone price and the three prices by kind; the caller picks the member to
// fill, and Name serves the message alone. Price is written only once the value has passed, so a
// refused value leaves it as it was.
std::optional<std::string> ReadStonePrice(std::string_view Name, std::string_view Value,
                                          std::optional<std::int64_t>& Price) {
    std::int64_t Read = 0;
    // Zero is accepted as a price, and since it fills the optional it counts as given in the later
    // checks.
    if (!ParseNumber(Value, Read) || Read < 0 || Read > MaxStonePrice)
        return std::string(Name) + " " + Quoted(Value) + " is not a price 0 .. 1000000000000000";
    Price = Read;
    return std::nullopt;
}

// Reads one option's value into Options; the error message when it is wrong.
std::optional<std::string> ReadOption(std::string_view Name, std::string_view Value,
                                      TOptions& Options) {
    if (Name == "--mode") {
        const auto Modes = ParseModes(Value);
        if (!Modes)
            return "unknown mode " + Quoted(Value) +
                   "; use none, heavenly, underground, creation or all";
        Options.Modes = *Modes;
        return SetTask(tkModes, Options);
    } else if (Name == "--plan") {
        Options.PlanLetters = Value;
        return SetTask(tkPlan, Options);
    } else if (Name == "--stone-price") {
        return ReadStonePrice(Name, Value, Options.StonePrice);
    } else if (Name == KindPriceOptions[rmHeavenlyStone] ||
               Name == KindPriceOptions[rmUndergroundStone] ||
               Name == KindPriceOptions[rmCreationStone]) {
        // One of the three names is known to match here, so the loop always returns from inside.
        // The index found both names the option and picks the slot.
        for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
            if (Name == KindPriceOptions[Mode])
                return ReadStonePrice(Name, Value, Options.KindPrices[Mode]);
    } else if (Name == "--from" || Name == "--to") {
        int Level = 0;
        // Each level is checked only against the range here, as the other may not be read yet.
        // "--from 12" passes this line and is turned down in CheckOptions, where no higher target
        // can be found for it.
        if (!ParseNumber(Value, Level) || Level < MinLevel || Level > MaxLevel)
            return std::string(Name) + " " + Quoted(Value) + " is not a level 0 .. 12";
        (Name == "--from" ? Options.From : Options.To) = Level;
    } else if (Name == "--price") {
        // The price goes through its own parser, unlike the other numbers, so that $hex is read
        // too. A negative result passes here, since --mode allows it; CheckOptions refuses it for
        // the other tasks.
        if (!TryParseInt32(Value, Options.Price))
            return std::string("--price: ").append(InvalidIntegerMessage(Value));
    } else if (Name == "--within") {
        std::int64_t Attempts = 0;
        // The upper limit in the message is that of the 64-bit type, so only the lower one is
        // tested by hand. Zero attempts is a valid question.
        if (!ParseNumber(Value, Attempts) || Attempts < 0)
            return "--within " + Quoted(Value) +
                   " is not a number of attempts 0 .. 9223372036854775807";
        Options.Within = Attempts;
    } else if (Name == "--budget") {
        std::int64_t Budget = 0;
        if (!ParseNumber(Value, Budget) || Budget < 0 || Budget > MaxBudget)
            return "--budget " + Quoted(Value) + " is not a sum 0 .. 1000000000000000000";
        Options.Budget = Budget;
    } else if (Name == "--simulate") {
        std::int64_t Runs = 0;
        // At least one run is required, because the means, quantiles and shares taken over the
        // runs have no value for none.
        if (!ParseNumber(Value, Runs) || Runs < 1 || Runs > TClimbSeries::MaxRuns)
            return "--simulate " + Quoted(Value) + " is not a number of runs 1 .. 100000000";
        Options.Simulate = Runs;
    } else if (Name == "--seed") {
        std::uint64_t Seed = 0;
        // Every value of the unsigned type is a seed, so a successful read is the whole check.
        if (!ParseNumber(Value, Seed))
            return "--seed " + Quoted(Value) + " is not a seed 0 .. 18446744073709551615";
        Options.Seed = Seed;
    } else if (Name == "--threads") {
        int Threads = 0;
        if (!ParseNumber(Value, Threads) || Threads < 1 || Threads > MaxThreads)
            return "--threads " + Quoted(Value) + " is not a number of threads 1 .. 1024";
        Options.Threads = Threads;
    } else if (Name == "--format") {
        if (Value != "text" && Value != "tsv")
            return "unknown format " + Quoted(Value) + "; use text or tsv";
        // The test above leaves two possible values, so whatever is not tsv is text.
        Options.Format = Value == "tsv" ? fmTsv : fmText;
    } else {
        return "unknown option " + Quoted(Name);
    }
    return std::nullopt;
}

// Tells whether a stone price was given at all, whatever its value: "--stone-price 0" makes this
// true. CheckOptions uses it to refuse such options where they would have no effect.
bool AnyStonePrice(const TOptions& Options) {
    return Options.StonePrice || Options.KindPrices[rmHeavenlyStone] ||
           Options.KindPrices[rmUndergroundStone] || Options.KindPrices[rmCreationStone];
}

// Resolves the price of each kind: its own option first, then the common one, then 0. With
// "--stone-price 500 --creation-price 900" the prices are 500, 500 and 900. The entry for no
// stones keeps its initial 0. Where a missing price must not pass as 0, CheckOptions has to refuse
// it beforehand, because the result no longer shows the difference.
TRefinePrices Prices(const TOptions& Options) {
    TRefinePrices Prices{Options.Price, {}};
    for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Prices.Stones[Mode] = Options.KindPrices[Mode].value_or(Options.StonePrice.value_or(0));
    return Prices;
}

// What the options ask of each other, once all are read.
std::optional<std::string> CheckOptions(const TOptions& Options) {
    // This test comes first because all that follows dereferences the task and both levels.
    if (!Options.Task || !Options.From || !Options.To)
        return std::string("--from, --to and one of --mode, --plan, --best, --frontier and "
                           "--budget-plan are needed");
    if ((Options.Seed || Options.Threads) && !Options.Simulate)
        return std::string("--seed and --threads go with --simulate");
    // Must precede the check of the plan letters, whose expected number is To minus From: for a
    // climb from 3 to 6 that is three letters.
    if (!IsClimb(*Options.From, *Options.To))
        return "no climb from " + std::to_string(*Options.From) + " to " +
               std::to_string(*Options.To) + ": 0 <= S < E <= 12";
    const TTask Task = *Options.Task;
    // Passing here is what lets PlanOutput dereference the same call later without a test of its
    // own.
    if (Task == tkPlan && !PlanOfLetters(Options.PlanLetters, *Options.From, *Options.To))
        return "--plan " + Quoted(Options.PlanLetters) + " is not " +
               std::to_string(*Options.To - *Options.From) +
               " letters N, H, U or C, one for each target of the climb";
    if ((Task == tkModes || Task == tkFrontier) && AnyStonePrice(Options))
        return std::string("stone prices go with --plan, --best and --budget-plan");
    if (Task == tkFrontier && (Options.Within || Options.Simulate))
        return std::string("--within and --simulate do not go with --frontier");
    // The common price covers all kinds by itself; without it each of the three needs its own, as
    // a gap would be filled with 0 by Prices and make that stone look free.
    const bool EveryStonePrice = Options.StonePrice || (Options.KindPrices[rmHeavenlyStone] &&
                                                        Options.KindPrices[rmUndergroundStone] &&
                                                        Options.KindPrices[rmCreationStone]);
    if (Task == tkBest && !EveryStonePrice)
        return std::string("--best needs --stone-price, or a price for each kind of stone");
    // Comparing the two truths catches both halves at once: the task without a sum, and a sum
    // without the task. BudgetPlanOutput then dereferences Budget unchecked.
    if ((Task == tkBudgetPlan) != Options.Budget.has_value())
        return std::string("--budget-plan and --budget go together");
    if (Task == tkBudgetPlan && !EveryStonePrice)
        return std::string("--budget-plan needs --stone-price, or a price for each kind of stone");
    if (Task == tkBudgetPlan && Options.Within)
        return std::string("--within does not go with --budget-plan: its budget is money");
    // Modes are left out, so a negative mirage price is still accepted with --mode.
    if (Task != tkModes && Options.Price < 0)
        return "--price " + std::to_string(Options.Price) +
               " is below 0: plans are priced from 0 on";
    // Comes after the checks for missing prices, so zeros found here were typed by the user. One
    // price above 0, the mirage's or a stone's, is enough to pass.
    if (Task == tkBudgetPlan && Prices(Options) == TRefinePrices{})
        return std::string("every price is 0: attempts that cost nothing fit any budget");
    return std::nullopt;
}

// Walks the arguments once and stops at the first error. Nothing is undone on failure, so Options
// is fit for use only when nullopt comes back.
std::optional<std::string> ParseOptions(const std::vector<std::string>& Arguments,
                                        TOptions& Options) {
    // Index 0 holds the program's name, so reading starts at 1.
    for (std::size_t I = 1; I < Arguments.size(); ++I) {
        const std::string_view Name = Arguments[I];
        if (Name == "--help" || Name == "-h") {
            // Help ends the reading at once and skips CheckOptions, so "--help" alone is enough
            // and Task may still be empty. The caller must look at Help before it uses the rest.
            Options.Help = true;
            return std::nullopt;
        }
        // The options without a value.
        if (Name == "--best" || Name == "--frontier" || Name == "--budget-plan") {
            const TTask Task = Name == "--best"       ? tkBest
                               : Name == "--frontier" ? tkFrontier
                                                      : tkBudgetPlan;
            if (auto Error = SetTask(Task, Options))
                return Error;
            continue;
        }
        // For a last argument without a value, the leading dashes decide the wording: "--seed"
        // needs a value, while "seed" is an unknown option.
        if (I + 1 >= Arguments.size())
            return Name.starts_with("--") ? std::string(Name) + " needs a value"
                                          : "unknown option " + Quoted(Name);
        // The increment takes the value along with its name, so the loop goes on at the next name.
        // The value is not looked at here, which lets a negative number such as -5 through to
        // ReadOption.
        if (auto Error = ReadOption(Name, Arguments[++I], Options))
            return Error;
    }
    return CheckOptions(Options);
}

// Dereferences both levels, so it may be called only with options that passed CheckOptions.
std::string Title(const TOptions& Options) {
    return "Подъём " + std::to_string(*Options.From) + " → " + std::to_string(*Options.To) +
           ", цена миража " + GroupDigits(std::to_string(Options.Price));
}

std::string PriceText(std::int64_t Price) {
    return GroupDigits(std::to_string(Price));
}

// The title of a plan's table: the climb and every price.
std::string PlanTitle(const TOptions& Options, const TRefinePrices& Prices) {
    const auto& Stones = Prices.Stones;
    // Two comparisons settle that all three are equal. Equal prices are named once, whether they
    // came from the common option or from three separate ones.
    if (Stones[rmHeavenlyStone] == Stones[rmUndergroundStone] &&
        Stones[rmUndergroundStone] == Stones[rmCreationStone])
        return Title(Options) + ", цена камня " + PriceText(Stones[rmHeavenlyStone]);
    return Title(Options) + ", цены камней: небесный " + PriceText(Stones[rmHeavenlyStone]) +
           ", подземный " + PriceText(Stones[rmUndergroundStone]) + ", мироздания " +
           PriceText(Stones[rmCreationStone]);
}

// Needs Simulate to be set; its callers test that before the call. Edges are left empty, as no
// histogram is printed, and a thread count that was not given comes from DefaultThreads.
TSeriesSettings SeriesSettings(const TClimbChain& Climb, const TOptions& Options,
                               std::uint64_t Seed) {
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
    // Every mode gets its own column and heading, pushed in step so that they match by position.
    // The simulated fields are added to the column just pushed, which is why the exact odds must
    // go in first.
    for (TRefineMode Mode : Options.Modes) {
        const TClimbChain Climb{Mode, *Options.From, *Options.To};
        Columns.push_back(
            OddsColumn(MakeOddsReport(Climb, Options.Price, Options.Within), Separator));
        if (Options.Simulate) {
            // The same seed starts the series of each mode, so one printed seed is enough to
            // repeat the whole table.
            TClimbSeries Series(SeriesSettings(Climb, Options, Seed));
            AppendSeriesFields(Columns.back(), Series.Wait(), Seed, Separator);
        }
        Headings.emplace_back(ModeRule(Mode).Tag);
    }
    return Options.Format == fmTsv ? TsvText(Columns)
                                   : TableText(Title(Options), Headings, Columns, Footer);
}

// The report of the plan given, or of the cheapest one.
std::string PlanOutput(const TOptions& Options, std::uint64_t Seed) {
    const char Separator = UserDecimalSeparator();
    // The global scope is spelled out because the variable being declared already hides the
    // function of the same name in its own initializer.
    const TRefinePrices Prices = ::Prices(Options);
    // Both branches yield a plan for the same climb, so all that follows is shared by --plan and
    // --best. A given plan was parsed once in CheckOptions and is parsed again here, as only its
    // letters are stored.
    const TRefinePlan Plan = *Options.Task == tkBest
                                 ? CheapestPlan(*Options.From, *Options.To, Prices).Plan
                                 : *PlanOfLetters(Options.PlanLetters, *Options.From, *Options.To);
    TOddsColumn Column = PlanColumn(MakePlanReport(Plan, Prices, Options.Within), Separator);
    if (Options.Simulate) {
        TSeriesSettings Settings = SeriesSettings(TClimbChain(Plan), Options, Seed);
        // A plan may use a different stone at each level, so a total of attempts could not be
        // priced. The counts by level let SeriesMeanCost work out what the runs cost.
        Settings.CountAttemptsByLevel = true;
        TClimbSeries Series(std::move(Settings));
        // Result may refer into Series, so Series has to stay alive until the fields are appended.
        const TSeriesResult& Result = Series.Wait();
        AppendSeriesFields(Column, Result, Seed, Separator, SeriesMeanCost(Result, Plan, Prices));
    }
    // A pointer and the count 1 present the single column as a list, which is what the text
    // functions take.
    if (Options.Format == fmTsv)
        return TsvText({&Column, 1});
    const std::string Heading =
        (*Options.Task == tkBest ? "лучшая стратегия " : "стратегия ") + PlanLetters(Plan);
    return TableText(PlanTitle(Options, Prices), {&Heading, 1}, {&Column, 1},
                     std::string(PlanLegend) + "\n" + std::string(Footer));
}

// Takes no seed, as CheckOptions refuses --simulate for this task. Each plan becomes a row of the
// table here, where the other outputs set their plans or modes out as columns.
std::string FrontierOutput(const TOptions& Options) {
    const char Separator = UserDecimalSeparator();
    std::vector<TOddsColumn> Rows;
    for (const TFrontierRow& Row : PlanFrontier(*Options.From, *Options.To, Options.Price))
        Rows.push_back(FrontierColumn(Row, Separator));
    return Options.Format == fmTsv
               ? TsvText(Rows)
               : RowTableText(Title(Options) + ": самые дешёвые стратегии по цене камня", Rows,
                              std::string(PlanLegend) + "\n" + std::string(FrontierFooter));
}

// The best chance within the budget with its plan, beside the fixed plans'.
std::string BudgetPlanOutput(const TOptions& Options, std::uint64_t Seed) {
    const char Separator = UserDecimalSeparator();
    TBudgetPlanReport Report;
    // The climb is filled first, because both solvers and the simulation below read their levels,
    // prices and budget from it.
    Report.Climb = {*Options.From, *Options.To, Prices(Options), *Options.Budget, {}};
    // The results here and below are dereferenced without a test, which relies on CheckOptions
    // having settled the levels, prices and budget.
    Report.Best = *SolveBestWithinBudget(Report.Climb);
    // Each mode alone is treated as a plan with the same stone at every level and solved for the
    // same budget, so its chance can be set beside the best one.
    for (TRefineMode Mode : AllModes)
        Report.ModeAlone[Mode] = *PlanChanceWithinBudget(
            Report.Climb, TRefinePlan::Uniform(Mode, *Options.From, *Options.To));
    // The cheapest plan is chosen by mean cost without regard to the budget; only its chance
    // depends on the budget.
    Report.CheapestPlan = CheapestPlan(*Options.From, *Options.To, Report.Climb.Prices).Plan;
    Report.CheapestPlanChance = *PlanChanceWithinBudget(Report.Climb, Report.CheapestPlan);
    if (Options.Simulate) {
        // The runs follow the best plan, so it must be solved by now.
        TBudgetSimulation Simulation({Report.Best, Report.Climb.Prices, *Options.Simulate, Seed,
                                      Options.Threads.value_or(TClimbSeries::DefaultThreads())});
        Report.Simulation = Simulation.Wait();
        // Stored only together with a simulation, which is also the only case where
        // BudgetPlanColumn reads it.
        Report.Seed = Seed;
    }
    const TOddsColumn Column = BudgetPlanColumn(Report, Separator);
    // The tsv text has the key lines first and the range lines after them. It leaves out the
    // rounding note, as the column has a field for that.
    if (Options.Format == fmTsv)
        return TsvText({&Column, 1}) + BudgetRangeLines(Report.Best);
    // This local text hides the general Footer on purpose of scope: the budget table ends with
    // BudgetFooter. An empty note adds no blank line.
    std::string Footer = BudgetRoundingNote(Report.Best, Separator);
    if (!Footer.empty())
        Footer += '\n';
    Footer += BudgetFooter;
    const std::string Heading = "в бюджете";
    return TableText(PlanTitle(Options, Report.Climb.Prices), {&Heading, 1}, {&Column, 1}, Footer) +
           '\n' + BudgetRangeText(Report.Best);
}

std::string Output(const TOptions& Options) {
    // Picked once before the task is chosen, so every series of a call shares it and the seed
    // printed is the one used.
    const std::uint64_t Seed = Options.Seed ? *Options.Seed : TClimbSeries::SeedFromClock();
    switch (*Options.Task) {
    case tkModes:
        return ModesOutput(Options, Seed);
    case tkPlan:
    case tkBest:
        return PlanOutput(Options, Seed);
    case tkBudgetPlan:
        return BudgetPlanOutput(Options, Seed);
    case tkFrontier:
        // Leaves the switch for the return below, which gives the function a result on each path.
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
    // A wrong command line ends with 2, a failure while working or writing with 1, so a script can
    // tell them apart.
    if (const auto Error = ParseOptions(Utf8Arguments(Argc, Argv), Options)) {
        std::fprintf(stderr, "refine-odds: %s (see refine-odds --help)\n", Error->c_str());
        return 2;
    }
    // The whole output is gathered before the first byte is written, so a series that fails leaves
    // standard output empty.
    std::string Out;
    try {
        Out = Options.Help ? std::string(Usage) : Output(Options);
    } catch (const std::exception& Failure) {
        // Threads or the memory for the runs' results refused.
        std::fprintf(stderr, "refine-odds: the series could not run: %s\n", Failure.what());
        return 1;
    }
    // Standard output is buffered, so a full disk may show only at the flush; both calls have to
    // succeed before 0 is returned.
    if (std::fwrite(Out.data(), 1, Out.size(), stdout) != Out.size() || std::fflush(stdout) != 0) {
        std::fputs("refine-odds: the output could not be written\n", stderr);
        return 1;
    }
    return 0;
}
