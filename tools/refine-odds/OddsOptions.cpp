/*
 * Reads the command line into TOptions and rejects combinations that make no sense together.
 * ParseOptions walks the arguments once: options without a value set the task directly, the others
 * go through ReadOption, which checks each value by itself. After the walk it settles the starting
 * level for --item-at and hands over to CheckOptions for the rules between options, which
 * therefore don't depend on the order they were typed in. Throughout, a returned string is an
 * error message and an empty optional means success. Prices can then merge the common and the
 * separate stone prices into one set.
 */
#include "tools/refine-odds/OddsOptions.h"

#include "rules/PlanLetters.h"
#include "series/ClimbSeries.h"
#include "text/ParseInt32.h"
#include "text/ParseNumber.h"
#include "tools/common/ModeNames.h"

#include <numeric>

// The limits written out here repeat the constants and checks below, as do the error messages, so
// a changed limit has to be changed in all of these places.
const std::string_view OddsUsage =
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
    "       refine-odds --budget-for P --from S --to E [stone prices]\n"
    "                   [--price TEXT] [--format text|tsv]\n"
    "       refine-odds --advise --level L --money B --from S --to E [stone prices]\n"
    "                   [--price TEXT] [--format text|tsv]\n"
    "  0 <= S < E <= 12\n"
    "  --item-at L   in place of --from S with --mode, --plan, --best,\n"
    "                --budget-plan and --budget-for: an item at +L, 0 <= L < E,\n"
    "                whose failures fall as in the game, towards 0 (the climb\n"
    "                0 -> E from +L); with --from S a failure never takes the\n"
    "                item below +S, as in the main window's runs\n"
    "  --price TEXT  the mirage price, read as the program reads its price field\n"
    "                (decimal or $hex, 32 bits); default 40000; not below 0\n"
    "                with every task but --mode\n"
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
    "  --budget-for P  the least money that reaches E with a chance of at least\n"
    "                P percent (above 0, below 100, such as 90 or 99.9): with the\n"
    "                best plan by money left, the cheapest plan and each mode\n"
    "                alone; a budget marked rounded is enough, but found with\n"
    "                the prices rounded up to a coarser unit\n"
    "  --advise      the stone for the next attempt of an item at +L with B\n"
    "                left, the plan by money left choosing every later one,\n"
    "                with the chance of each stone and of going on with the\n"
    "                cheapest plan; --from 0 gives the game's rule\n"
    "  --level L     where the item stands, S <= L < E\n"
    "  --money B     the money left, 0 .. 1000000000000000000\n"
    "  stone prices, in the game's money, decimal 0 .. 1000000000000000:\n"
    "  --stone-price C       all three stones (needed by --best, --budget-plan,\n"
    "                        --budget-for and --advise unless each kind has its\n"
    "                        own)\n"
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

namespace {

// Indexed by mode; the empty first entry belongs to the mode without stones, which has no price
// option.
constexpr std::string_view KindPriceOptions[] = {
    {}, "--heavenly-price", "--underground-price", "--creation-price"};

constexpr int MaxThreads = 1024;
// 10^18 fits in a signed 64-bit integer, whose largest value is about 9.22 x 10^18.
constexpr std::int64_t MaxBudget = 1'000'000'000'000'000'000;
// Decimals of a chance in percent: its share's denominator, 100 x 10^k,
// stays below 2^53, as the exact distribution needs.
constexpr int MaxChanceDecimals = 13;

const std::string ManyTasks = "--mode, --plan, --best, --frontier, --budget-plan, --budget-for "
                              "and --advise";

// Gives the modes to report on: four for "all", one for a known name, and nothing for an unknown
// one, which the caller turns into a message.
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
    // Asking for the same task twice is accepted, so a repeated --plan simply replaces the earlier
    // letters; a different task is an error.
    if (Options.Task && *Options.Task != Task)
        return ManyTasks + " go one at a time";
    Options.Task = Task;
    return std::nullopt;
}

std::optional<std::string> ReadStonePrice(std::string_view Name, std::string_view Value,
                                          std::optional<std::int64_t>& Price) {
    std::int64_t Read = 0;
    // Price is written after the checks pass, so a rejected value leaves the earlier one in place.
    // Zero is a valid price and differs from no price at all.
    if (!ParseNumber(Value, Read) || Read < 0 || Read > MaxStonePrice)
        return std::string(Name) + " " + Quoted(Value) + " is not a price 0 .. 1000000000000000";
    Price = Read;
    return std::nullopt;
}

// A chance in percent, "90" or "99.9": digits with at most one point, above
// 0 and below 100, as the share N / (100 x 10^decimals) in lowest terms.
std::optional<TFraction> ParseChancePercent(std::string_view Text) {
    // Without a point, find gives npos and substr(0, npos) takes the whole text as the integer
    // part.
    const std::size_t Point = Text.find('.');
    const std::string_view Whole = Text.substr(0, Point);
    const std::string_view Decimals =
        Point == std::string_view::npos ? std::string_view() : Text.substr(Point + 1);
    // An empty part passes this test, which is why empty parts are checked for separately below.
    auto Digits = [](std::string_view Part) {
        return Part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Turns away ".5", "90." and signs. In "1.2.3" the second point lands in Decimals and fails as
    // a non-digit. At most 3 + 13 digits get through, so the numerator below stays under 10^16 and
    // cannot overflow.
    if (Whole.empty() || !Digits(Whole) || !Digits(Decimals) ||
        (Point != std::string_view::npos && Decimals.empty()) ||
        Decimals.size() > std::size_t(MaxChanceDecimals) || Whole.size() > 3)
        return std::nullopt;
    // Both parts feed one integer while each decimal widens the denominator: "99.9" gives 999 /
    // 1000 and "90" gives 90 / 100. Thirteen decimals reach a denominator of 10^15, below 2^53
    // (about 9.007 x 10^15); a fourteenth would pass it.
    std::int64_t Numerator = 0;
    std::int64_t Denominator = 100;
    for (const char Digit : Whole)
        Numerator = Numerator * 10 + (Digit - '0');
    for (const char Digit : Decimals) {
        Numerator = Numerator * 10 + (Digit - '0');
        Denominator *= 10;
    }
    // The range is tested on the finished fraction, so "0.0" and "100" are both refused here
    // although their digits are fine.
    if (Numerator <= 0 || Numerator >= Denominator)
        return std::nullopt;
    // 90 / 100 has the common divisor 10 and leaves as 9 / 10.
    const std::int64_t Common = std::gcd(Numerator, Denominator);
    return TFraction{Numerator / Common, Denominator / Common};
}

std::optional<std::string> ReadLevel(std::string_view Name, std::string_view Value,
                                     std::optional<int>& Level) {
    int Read = 0;
    // Checks the level against the rules' limits alone; how it relates to the other levels is left
    // to CheckOptions.
    if (!ParseNumber(Value, Read) || Read < MinLevel || Read > MaxLevel)
        return std::string(Name) + " " + Quoted(Value) + " is not a level 0 .. 12";
    Level = Read;
    return std::nullopt;
}

// Shared by --budget and --money, which take the same range; a sum of 0 is allowed.
std::optional<std::string> ReadSum(std::string_view Name, std::string_view Value,
                                   std::optional<std::int64_t>& Sum) {
    std::int64_t Read = 0;
    if (!ParseNumber(Value, Read) || Read < 0 || Read > MaxBudget)
        return std::string(Name) + " " + Quoted(Value) + " is not a sum 0 .. 1000000000000000000";
    Sum = Read;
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
        return SetTask(TTask::Modes, Options);
    } else if (Name == "--plan") {
        // The letters are stored unchecked, because their number depends on --from and --to, which
        // may not have been read yet.
        Options.PlanLetters = Value;
        return SetTask(TTask::Plan, Options);
    } else if (Name == "--stone-price") {
        return ReadStonePrice(Name, Value, Options.StonePrice);
    } else if (Name == KindPriceOptions[rmHeavenlyStone] ||
               Name == KindPriceOptions[rmUndergroundStone] ||
               Name == KindPriceOptions[rmCreationStone]) {
        // The condition above has matched one of these three names, so the loop returns from
        // inside and the value lands in that kind's slot.
        for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
            if (Name == KindPriceOptions[Mode])
                return ReadStonePrice(Name, Value, Options.KindPrices[Mode]);
    } else if (Name == "--from" || Name == "--to") {
        return ReadLevel(Name, Value, Name == "--from" ? Options.From : Options.To);
    } else if (Name == "--item-at") {
        return ReadLevel(Name, Value, Options.ItemAt);
    } else if (Name == "--level") {
        return ReadLevel(Name, Value, Options.Level);
    } else if (Name == "--money") {
        return ReadSum(Name, Value, Options.Money);
    } else if (Name == "--budget-for") {
        // Too many decimals are caught before parsing so that the message can name that cause;
        // ParseChancePercent would refuse them too, but without saying why. For "99.95" the count
        // is 5 - 2 - 1 = 2.
        const std::size_t Point = Value.find('.');
        if (Point != std::string_view::npos &&
            Value.size() - Point - 1 > std::size_t(MaxChanceDecimals))
            return "--budget-for " + Quoted(Value) + " has more than " +
                   std::to_string(MaxChanceDecimals) + " decimals";
        Options.ChanceGoal = ParseChancePercent(Value);
        if (!Options.ChanceGoal)
            return "--budget-for " + Quoted(Value) +
                   " is not a chance in percent above 0 and below 100, such as 90 or 99.9";
        // The typed text is kept beside the fraction, since reducing 90 / 100 to 9 / 10 loses the
        // way it was written.
        Options.ChanceGoalText = Value;
        return SetTask(TTask::BudgetFor, Options);
    } else if (Name == "--price") {
        // The mirage price has a parser of its own, as it may be hexadecimal. A negative value
        // passes here because --mode accepts it; CheckOptions refuses it for the other tasks.
        if (!TryParseInt32(Value, Options.Price))
            return std::string("--price: ").append(InvalidIntegerMessage(Value));
    } else if (Name == "--within") {
        // Parsed into a local first, so Options.Within is set just for a number that is not
        // negative.
        std::int64_t Attempts = 0;
        if (!ParseNumber(Value, Attempts) || Attempts < 0)
            return "--within " + Quoted(Value) +
                   " is not a number of attempts 0 .. 9223372036854775807";
        Options.Within = Attempts;
    } else if (Name == "--budget") {
        return ReadSum(Name, Value, Options.Budget);
    } else if (Name == "--simulate") {
        std::int64_t Runs = 0;
        // The upper bound comes from TClimbSeries, while the message spells it out as a literal.
        if (!ParseNumber(Value, Runs) || Runs < 1 || Runs > TClimbSeries::MaxRuns)
            return "--simulate " + Quoted(Value) + " is not a number of runs 1 .. 100000000";
        Options.Simulate = Runs;
    } else if (Name == "--seed") {
        std::uint64_t Seed = 0;
        // No range test is needed: whatever fits the unsigned 64-bit type is a valid seed.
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
        // The check above leaves two possible values, so anything other than "tsv" is "text" here.
        Options.Format = Value == "tsv" ? TFormat::Tsv : TFormat::Text;
    } else {
        return "unknown option " + Quoted(Name);
    }
    return std::nullopt;
}

// Asks whether a price was given, not whether it is above 0: --stone-price 0 counts as given.
bool AnyStonePrice(const TOptions& Options) {
    return Options.StonePrice || Options.KindPrices[rmHeavenlyStone] ||
           Options.KindPrices[rmUndergroundStone] || Options.KindPrices[rmCreationStone];
}

// What the options ask of each other, once all are read.
// The name of a task's option, for the messages.
std::string TaskOption(TTask Task) {
    // TTask::Advise breaks out to the return after the switch, which gives the function a result
    // on every path.
    switch (Task) {
    case TTask::Modes:
        return "--mode";
    case TTask::Plan:
        return "--plan";
    case TTask::Best:
        return "--best";
    case TTask::Frontier:
        return "--frontier";
    case TTask::BudgetPlan:
        return "--budget-plan";
    case TTask::BudgetFor:
        return "--budget-for";
    case TTask::Advise:
        break;
    }
    return "--advise";
}

// What the options ask of each other, once all are read.
std::optional<std::string> CheckOptions(const TOptions& Options) {
    // Has to come first, since the checks below dereference Task, From and To without asking
    // again.
    if (!Options.Task || !Options.From || !Options.To)
        return "--to, --from (or --item-at) and one of " + ManyTasks + " are needed";
    if ((Options.Seed || Options.Threads) && !Options.Simulate)
        return std::string("--seed and --threads go with --simulate");
    // Settles that the start lies below the end, so the difference of the two that the --plan
    // message prints is positive.
    if (!IsClimb(*Options.From, *Options.To))
        return "no climb from " + std::to_string(*Options.From) + " to " +
               std::to_string(*Options.To) + ": 0 <= S < E <= 12";
    const TTask Task = *Options.Task;
    const std::string Asked = TaskOption(Task);
    // ParseOptions has set From to the lowest level by now, so what remains is to place the item
    // below the target and to refuse the tasks that don't take it.
    if (Options.ItemAt) {
        if (*Options.ItemAt >= *Options.To)
            return "--item-at " + std::to_string(*Options.ItemAt) + " is not below --to " +
                   std::to_string(*Options.To) + ": an item at +L climbs to +E, 0 <= L < E";
        if (Task == TTask::Frontier || Task == TTask::Advise)
            return "--item-at does not go with " + Asked +
                   (Task == TTask::Advise ? ": --advise --from 0 --level L is the game's rule"
                                          : "");
        if (Options.Simulate)
            return std::string("--simulate does not go with --item-at: its runs start at the "
                               "climb's start");
    }
    if (Task != TTask::Advise && (Options.Level || Options.Money))
        return std::string("--level and --money go with --advise");
    // Together with the check before it, this makes --level and --money present exactly when the
    // task is --advise, so both can be dereferenced below.
    if (Task == TTask::Advise && !(Options.Level && Options.Money))
        return std::string("--advise needs --level and --money");
    // For a climb 3 -> 7 the item may stand at 3, 4, 5 or 6; at 7 there is no next attempt to
    // advise on.
    if (Task == TTask::Advise && (*Options.Level < *Options.From || *Options.Level >= *Options.To))
        return "--level " + std::to_string(*Options.Level) + " is outside the climb " +
               std::to_string(*Options.From) + " -> " + std::to_string(*Options.To) +
               ": S <= L < E";
    // The levels are known at this point, so the letters can be matched to the climb: 3 -> 7 needs
    // four of them, for targets 4, 5, 6 and 7.
    if (Task == TTask::Plan && !PlanOfLetters(Options.PlanLetters, *Options.From, *Options.To))
        return "--plan " + Quoted(Options.PlanLetters) + " is not " +
               std::to_string(*Options.To - *Options.From) +
               " letters N, H, U or C, one for each target of the climb";
    if ((Task == TTask::Modes || Task == TTask::Frontier) && AnyStonePrice(Options))
        return std::string(
            "stone prices go with --plan, --best, --budget-plan, --budget-for and --advise");
    if ((Task == TTask::Frontier || Task == TTask::BudgetFor || Task == TTask::Advise) &&
        (Options.Within || Options.Simulate))
        return "--within and --simulate do not go with " + Asked;
    // One common price covers all three kinds; without it, each kind needs its own.
    const bool EveryStonePrice = Options.StonePrice || (Options.KindPrices[rmHeavenlyStone] &&
                                                        Options.KindPrices[rmUndergroundStone] &&
                                                        Options.KindPrices[rmCreationStone]);
    // --plan is left out on purpose: a kind without a price counts as 0 there.
    const bool NeedsStonePrices = Task == TTask::Best || Task == TTask::BudgetPlan ||
                                  Task == TTask::BudgetFor || Task == TTask::Advise;
    // The comparison is true when one of the two was given without the other, so a single test
    // covers both mistakes.
    if ((Task == TTask::BudgetPlan) != Options.Budget.has_value())
        return std::string("--budget-plan and --budget go together");
    if (NeedsStonePrices && !EveryStonePrice)
        return Asked + " needs --stone-price, or a price for each kind of stone";
    if (Task == TTask::BudgetPlan && Options.Within)
        return std::string("--within does not go with --budget-plan: its budget is money");
    if (Task != TTask::Modes && Options.Price < 0)
        return "--price " + std::to_string(Options.Price) +
               " is below 0: plans are priced from 0 on";
    // The tasks that weigh money against a budget need at least one price that is not 0. Free
    // mirages with paid stones pass, and so do paid mirages with free stones.
    const bool CountsMoney =
        Task == TTask::BudgetPlan || Task == TTask::BudgetFor || Task == TTask::Advise;
    if (CountsMoney && Prices(Options) == TRefinePrices{})
        return std::string("every price is 0: attempts that cost nothing fit any budget");
    return std::nullopt;
}

} // namespace

// A kind's own price wins over the common one, and a kind with neither costs 0. With --stone-price
// 500 and --heavenly-price 700 the heavenly stone costs 700 and the other two 500 each. The 0
// matters for --plan alone among the tasks that take stone prices, as CheckOptions makes the
// others supply them all.
TRefinePrices Prices(const TOptions& Options) {
    TRefinePrices Prices{Options.Price, {}};
    for (const TRefineMode Mode : {rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
        Prices.Stones[Mode] = Options.KindPrices[Mode].value_or(Options.StonePrice.value_or(0));
    return Prices;
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& Arguments,
                                        TOptions& Options) {
    // Starts at 1 because the first argument is the program's own name.
    for (std::size_t I = 1; I < Arguments.size(); ++I) {
        const std::string_view Name = Arguments[I];
        // Help ends the reading at once and skips CheckOptions, so it works without a task or
        // levels. A mistake in an earlier argument is still reported first.
        if (Name == "--help" || Name == "-h") {
            Options.Help = true;
            return std::nullopt;
        }
        // The options without a value.
        if (Name == "--best" || Name == "--frontier" || Name == "--budget-plan" ||
            Name == "--advise") {
            // The last branch needs no test of its own, since the condition around it admits four
            // names and three are ruled out by then.
            const TTask Task = Name == "--best"          ? TTask::Best
                               : Name == "--frontier"    ? TTask::Frontier
                               : Name == "--budget-plan" ? TTask::BudgetPlan
                                                         : TTask::Advise;
            if (auto Error = SetTask(Task, Options))
                return Error;
            continue;
        }
        // The last argument has no value after it. A word without leading dashes is called unknown
        // here, as asking for its value would mislead.
        if (I + 1 >= Arguments.size())
            return Name.starts_with("--") ? std::string(Name) + " needs a value"
                                          : "unknown option " + Quoted(Name);
        // The increment consumes the value, whatever it looks like: in "--plan --best" the second
        // word is taken as the plan's letters, and no task is set by it.
        if (auto Error = ReadOption(Name, Arguments[++I], Options))
            return Error;
    }
    // Done after the loop so that --item-at and --from are found to clash in either order.
    if (Options.ItemAt) {
        // The game's rule: the climb from 0, read at the item's level.
        if (Options.From)
            return std::string(
                "--item-at and --from do not go together: --item-at L is the climb 0 -> E "
                "from +L");
        // Filling in From lets the checks and the later steps treat --item-at L as an ordinary
        // climb from the lowest level. It must happen before CheckOptions, which insists on a
        // starting level.
        Options.From = MinLevel;
    }
    return CheckOptions(Options);
}
