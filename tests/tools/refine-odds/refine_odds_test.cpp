/*
 * Tests the refine-odds program from outside: each test starts it with a command line, then reads
 * its status, output and error text. RunOdds does the starting; Split, RowValues, TsvPairs and
 * their kin take the tsv or table output apart. The expected figures come mostly from calling the
 * program's own libraries in this process with the same inputs, and partly from numbers written
 * out by hand, which would also show an error that program and libraries share. Tsv runs mostly
 * use the C locale, Russian tables ru_RU.UTF-8.
 */
#include "advice/Advice.h"
#include "advice/BudgetForChance.h"
#include "budget/BudgetSimulation.h"
#include "budget/BudgetSolver.h"
#include "odds/ClimbDistribution.h"
#include "odds/ClimbMoments.h"
#include "odds/OddsReport.h"
#include "plans/CheapestPlan.h"
#include "plans/PlanFrontier.h"
#include "plans/PlanReport.h"
#include "rules/PlanLetters.h"
#include "series/ClimbSeries.h"
#include "series/SeriesCost.h"
#include "tests/support/RunCommand.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What one run left behind. Err is kept beside the status so that a failed status check can print
// the program's own complaint.
struct TOddsRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the tool with Arguments (shell words) under LC_ALL=Locale.
TOddsRun RunOdds(const std::string& Arguments, const std::string& Locale = "C") {
    // The empty last member adds no environment variables of the test's own.
    const TCommandResult Result =
        RunCommandInLocale({REFINE_ODDS_PATH, ShellWords(Arguments), {}}, Locale.c_str());
    return {Result.Status, Result.Out, Result.Err};
}

// Gives one part more than there are separators, empty parts included: "a\n" split at a newline
// gives "a" and "". That is why callers cut the final newline first or skip empty lines. Separator
// must not be empty, as the search would then never move on.
std::vector<std::string> Split(const std::string& Text, const std::string& Separator) {
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    for (std::size_t End; (End = Text.find(Separator, Start)) != std::string::npos;
         Start = End + Separator.size())
        Parts.push_back(Text.substr(Start, End - Start));
    Parts.push_back(Text.substr(Start));
    return Parts;
}

// The figures after a table row's label: columns are two or more spaces apart.
std::vector<std::string> RowValues(const std::string& Table, const std::string& Label) {
    // The first line with the label wins. Labels such as "в среднем" occur in several sections of
    // a table, so a caller that wants a later one passes the text from that section's heading on.
    for (const std::string& Line : Split(Table, "\n"))
        if (Line.rfind("  " + Label + "  ", 0) == 0) {
            std::vector<std::string> Values;
            // Rest begins with the gap after the label, so the first pass finds an empty piece,
            // stores nothing and only skips the spaces. From "    12  1 610" come "12" and "1
            // 610": a single space, as between groups of digits, stays inside its value.
            const std::string Rest = Line.substr(Label.size() + 2);
            for (std::size_t Start = 0; Start < Rest.size();) {
                const std::size_t Gap = Rest.find("  ", Start);
                const std::size_t End = Gap == std::string::npos ? Rest.size() : Gap;
                if (End > Start)
                    Values.push_back(Rest.substr(Start, End - Start));
                Start = Rest.find_first_not_of(' ', End);
                if (Start == std::string::npos)
                    break;
            }
            return Values;
        }
    // A missing row gives an empty list, which differs from whatever figures a test expects and so
    // shows up as a failure there.
    return {};
}

// Empty text is no number. The two checks below rest on this to refuse a lone minus, "5." and
// ".5".
bool IsDigits(std::string_view Text) {
    return !Text.empty() && Text.find_first_not_of("0123456789") == std::string_view::npos;
}

// An integer as scripts read it: an optional minus, then digits.
bool IsInteger(std::string_view Text) {
    if (Text.starts_with('-'))
        Text.remove_prefix(1);
    return IsDigits(Text);
}

// A real as scripts read it: an integer, then optionally a point and digits.
bool IsPlainReal(std::string_view Text) {
    // "-3.50" splits into "-3" and "50" and passes. "1e6", "inf" and "1,5" fail, so an exponent or
    // a locale's decimal comma in tsv output is caught.
    const std::size_t Point = Text.find('.');
    return Point == std::string_view::npos
               ? IsInteger(Text)
               : IsInteger(Text.substr(0, Point)) && IsDigits(Text.substr(Point + 1));
}

// Counts characters rather than bytes by skipping UTF-8 continuation bytes, which have the form
// 10xxxxxx. "до" is four bytes but counts as 2, and "—" is three bytes but counts as 1. Column
// widths in the Russian tables can only be compared this way.
std::size_t Letters(const std::string& Text) {
    std::size_t Count = 0;
    for (char C : Text)
        Count += (C & 0xC0) != 0x80;
    return Count;
}

// The attempts' keys, from the mean to the last quantile.
const std::vector<std::string> AttemptKeys = {"mean", "sd",  "p10", "p25", "p50",
                                              "p75",  "p90", "p95", "p99", "p99.9"};

// Order is kept, because the tests compare key lists in order.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> Parts) {
    std::vector<std::string> All;
    for (const std::vector<std::string>& Part : Parts)
        All.insert(All.end(), Part.begin(), Part.end());
    return All;
}

// Built from AttemptKeys before the tests run. Constants in one source file are initialised in the
// order they are written, so this one has to stay below AttemptKeys and Joined.
const std::vector<std::string> KeysWithoutStones =
    Joined({{"mode", "from", "to", "price"},
            AttemptKeys,
            {"mean_mirage_cost", "p50_mirage_cost", "p90_mirage_cost", "p99_mirage_cost"}});

} // namespace

// Checks the layout and the figures of the odds output for the four modes, against moments and a
// distribution computed here for the same climb of 0 to 12.
TEST(RefineOdds, TsvGivesEveryModesKeysInOrderWithTheSolvedValues) {
    const TOddsRun Run = RunOdds("--mode all --from 0 --to 12 --within 1000 --format tsv");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    ASSERT_TRUE(Run.Out.ends_with("\n"));
    // Blocks are parted by an empty line. The final newline is cut first, so that the last block
    // does not end in an empty line, which would fail the two-parts check below.
    const std::vector<std::string> Blocks = Split(Run.Out.substr(0, Run.Out.size() - 1), "\n\n");
    ASSERT_EQ(Blocks.size(), 4u);
    const char* Names[] = {"none", "heavenly", "underground", "creation"};
    // The loop index serves as block number, as index into Names and as TRefineMode value, so the
    // three orders must agree.
    for (int Mode = 0; Mode < 4; ++Mode) {
        SCOPED_TRACE(Names[Mode]);
        std::vector<std::string> Keys;
        std::map<std::string, std::string> Values;
        for (const std::string& Line : Split(Blocks[std::size_t(Mode)], "\n")) {
            const std::vector<std::string> Parts = Split(Line, "\t");
            ASSERT_EQ(Parts.size(), 2u) << Line;
            Keys.push_back(Parts[0]);
            Values[Parts[0]] = Parts[1];
            // The mode is the one value in a block that is a word.
            if (Parts[0] != "mode") {
                EXPECT_TRUE(IsPlainReal(Parts[1])) << Line;
            }
        }
        std::vector<std::string> Expected = KeysWithoutStones;
        // A climb without stones has no stone cost, and its block leaves the key out rather than
        // giving a zero.
        if (Mode != rmNoStones)
            Expected.push_back("mean_stone_cost_rub");
        Expected.insert(Expected.end(), {"within", "chance_within"});
        EXPECT_EQ(Keys, Expected);

        const TClimbChain Climb{TRefineMode(Mode), 0, 12};
        const TClimbMoments Moments(Climb);
        const TClimbDistribution Distribution(Climb);
        EXPECT_EQ(Values["mode"], Names[Mode]);
        EXPECT_EQ(Values["from"], "0");
        EXPECT_EQ(Values["to"], "12");
        // No --price was given, so this is the program's default. The cost checks below multiply
        // by the same 40000.
        EXPECT_EQ(Values["price"], "40000");
        // Dividing by the expected value makes the tolerance relative. At 1e-14 the printed text
        // has to carry about fourteen correct digits, so a value shortened for display would fail.
        EXPECT_NEAR(std::stod(Values["mean"]) / double(Moments.Mean()), 1, 1e-14);
        EXPECT_NEAR(std::stod(Values["sd"]) / double(Moments.StandardDeviation()), 1, 1e-14);
        // Quantiles are whole numbers of attempts and are compared as text, with no tolerance. The
        // level's name is also its key.
        for (const TQuantileLevel& Level : QuantileLevels) {
            EXPECT_TRUE(IsInteger(Values[std::string(Level.Name)]));
            EXPECT_EQ(Values[std::string(Level.Name)],
                      std::to_string(Distribution.AttemptsForChance(Level.Level)));
        }
        // A quantile's cost is the quantile times the price, so it too is a whole number and
        // compared exactly.
        EXPECT_EQ(Values["p90_mirage_cost"], std::to_string(std::stoll(Values["p90"]) * 40000));
        EXPECT_NEAR(std::stod(Values["mean_mirage_cost"]) / double(Moments.Mean() * 40000), 1,
                    1e-14);
        if (Mode != rmNoStones) {
            // 6.69 is the price in roubles of the one stone an attempt uses, the same for the
            // three kinds.
            EXPECT_NEAR(std::stod(Values["mean_stone_cost_rub"]) / double(Moments.Mean() * 6.69L),
                        1, 1e-14);
        }
        EXPECT_EQ(Values["within"], "1000");
        // The tolerance is scaled by the chance itself, so a small chance must be right to as many
        // digits as a large one.
        EXPECT_NEAR(std::stod(Values["chance_within"]), Distribution.ChanceWithin(1000),
                    Distribution.ChanceWithin(1000) * 1e-14);
    }
    // Scripts get the same bytes whatever the locale.
    EXPECT_EQ(RunOdds("--mode all --from 0 --to 12 --within 1000 --format tsv", "ru_RU.UTF-8").Out,
              Run.Out);
}

// Covers the notations a price may have, a hexadecimal number after a dollar sign and a negative
// one after a space, and then the two ends of chance_within. The searched texts include the tab
// and the newline, so they match the whole value and not just its beginning.
TEST(RefineOdds, TsvReadsThePriceAsTheProgramDoes) {
    const TOddsRun Hex = RunOdds("--mode creation --from 3 --to 4 --price '$FF' --format tsv");
    ASSERT_EQ(Hex.Status, 0);
    EXPECT_NE(Hex.Out.find("price\t255\n"), std::string::npos);
    // The odds of a single mode accept a negative price. With --plan the same ' -3' is refused, as
    // the list of bad arguments below shows.
    const TOddsRun Negative = RunOdds("--mode none --from 0 --to 1 --price ' -3' --format tsv");
    ASSERT_EQ(Negative.Status, 0);
    EXPECT_NE(Negative.Out.find("price\t-3\n"), std::string::npos);
    // P50 of a 51 % step is one attempt.
    EXPECT_NE(Negative.Out.find("p50_mirage_cost\t-3\n"), std::string::npos);

    // Two steps cannot be done in one attempt, so the chance is exactly zero and has to print as a
    // bare 0.
    const TOddsRun Edges = RunOdds("--mode heavenly --from 0 --to 2 --within 1 --format tsv");
    EXPECT_NE(Edges.Out.find("chance_within\t0\n"), std::string::npos);
    // 9223372036854775807 is the largest signed 64-bit number. One more is refused, as the bad
    // arguments below show. With so many attempts the chance comes out as exactly 1.
    const TOddsRun Far =
        RunOdds("--mode heavenly --from 0 --to 2 --within 9223372036854775807 --format tsv");
    EXPECT_NE(Far.Out.find("chance_within\t1\n"), std::string::npos);
}

// One step from 11 to 12 in every mode: the figures follow from one chance each.
TEST(RefineOdds, TextTableSetsTheModesSideBySide) {
    const TOddsRun Run =
        RunOdds("--mode all --from 11 --to 12 --price 1000000 --within 10", "ru_RU.UTF-8");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    // rfind from position 0 can only match at the very start, so comparing with 0 asks whether the
    // output begins with this line.
    EXPECT_EQ(Run.Out.rfind("Подъём 11 → 12, цена миража 1 000 000\n", 0), 0u);
    EXPECT_NE(Run.Out.find("[без камней]  [небесный камень]  [подземный камень]  "
                           "[камень мироздания]\n"),
              std::string::npos);
    // The mean of a single step is 1/p: 1/0.06 is 16.67, 1/0.21 is 4.76, 1/0.1 is 10, and 4645/2
    // is 2322.5. The last also shows the grouping of thousands and the decimal comma.
    EXPECT_EQ(RowValues(Run.Out, "в среднем"),
              (std::vector<std::string>{"16,67", "4,76", "10,00", "2 322,50"}));
    // P50 = ceil(log 0.5 / log(1 - p)) for p = 0.06, 0.21, 0.1 and 2/4645.
    EXPECT_EQ(RowValues(Run.Out, "хватит с шансом 50 %"),
              (std::vector<std::string>{"12", "3", "7", "1 610"}));
    // The label has a decimal comma of its own in this locale. Only the number of columns is
    // checked here.
    EXPECT_EQ(RowValues(Run.Out, "хватит с шансом 99,9 %").size(), 4u);
    // 1 - 0.94^10, 1 - 0.79^10, 1 - 0.9^10, as percentages.
    const std::vector<std::string> Within = RowValues(Run.Out, "шанс уложиться");
    // Stops the test if a column is missing, since the lines below index the values.
    ASSERT_EQ(Within.size(), 4u);
    EXPECT_EQ(Within[0], "46,1385 %");
    EXPECT_EQ(Within[1], "90,5317 %");
    EXPECT_EQ(Within[2], "65,1322 %");

    // Every row of figures ends in the same column.
    const std::vector<std::string> Lines = Split(Run.Out, "\n");
    // The first row sets the width and later rows are held against it. Letters is used instead of
    // size() because Cyrillic letters take two bytes and the dash takes three.
    std::size_t Width = 0;
    int Rows = 0;
    for (const std::string& Line : Lines)
        if (Line.rfind("  ", 0) == 0) {
            Width = Width ? Width : Letters(Line);
            EXPECT_EQ(Letters(Line), Width) << Line;
            ++Rows;
        }
    // Without a least number of rows the width check would also pass on a table that printed none.
    EXPECT_GT(Rows, 30);
    // A climb without stones has no stone cost; the others 6.69 a try.
    const std::size_t Stones = Run.Out.find("\nСтоимость камней, руб\n");
    // The row "в среднем" appears earlier in the table for attempts, so the search for it has to
    // start at the heading of the stone costs.
    ASSERT_NE(Stones, std::string::npos);
    const std::vector<std::string> StoneMeans = RowValues(Run.Out.substr(Stones), "в среднем");
    ASSERT_EQ(StoneMeans.size(), 4u);
    EXPECT_EQ(StoneMeans[0], "—");
    // 1/0.21 attempts at 6.69 come to 31.857, shown as 31,86, and 10 attempts to 66,90.
    EXPECT_EQ(StoneMeans[1], "31,86");
    EXPECT_EQ(StoneMeans[2], "66,90");
    // The exact product is 15537.525, halfway between two texts of two decimals. Only the part
    // before the rounded digit is compared, so either rounding passes.
    EXPECT_TRUE(StoneMeans[3].starts_with("15 537,5")) << StoneMeans[3]; // 2322.5 x 6.69

    // The same step in the C locale: the table then has a decimal point, and with one mode asked
    // for there is one column, at index 0.
    const TOddsRun Plain = RunOdds("--mode heavenly --from 11 --to 12");
    EXPECT_EQ(RowValues(Plain.Out, "в среднем")[0], "4.76");
}

// Help that was asked for is a success: status 0, text on standard output and nothing on standard
// error. Bad arguments get the reverse, as the next tests check.
TEST(RefineOdds, HelpGoesToStandardOutput) {
    const TOddsRun Run = RunOdds("--help");
    EXPECT_EQ(Run.Status, 0);
    EXPECT_EQ(Run.Out.rfind("usage: refine-odds --mode none|heavenly|underground|creation|all", 0),
              0u);
    EXPECT_EQ(Run.Err, "");
}

// Windows hands a program's narrow arguments over in its ANSI code page.
TEST(RefineOdds, ReadsItsArgumentsAsUtf8) {
    // The price is no number, so the message has to quote it back. Its letters arrive unchanged
    // only if the argument was read, and the message written, as UTF-8.
    const TOddsRun Run = RunOdds("--mode none --from 0 --to 1 --price 'цена'");
    EXPECT_EQ(Run.Status, 2);
    EXPECT_EQ(Run.Err, "refine-odds: --price: ''цена'' is not a valid integer value (see "
                       "refine-odds --help)\n");
}

// A refused command line must exit with 2, write nothing to standard output and leave one line on
// standard error that starts with the program's name.
TEST(RefineOdds, BadArgumentsGiveOneLineAndStatusTwo) {
    // An entry should be wrong in one way only, or it may be refused for another reason than the
    // one it stands for. Several numbers sit just past a limit: 2147483648 is 2^31,
    // 9223372036854775808 is 2^63 and 18446744073709551616 is 2^64. A stone price of
    // 1000000000000001 is one more than the largest price another test passes successfully. Quotes
    // mark an argument that is empty or holds a space.
    const char* Bad[] = {
        "",
        "--mode none --from 0",
        "--mode none --to 3",
        "--from 0 --to 3",
        "--mode stones --from 0 --to 1",
        "--mode none --from 5 --to 5",
        "--mode none --from 6 --to 5",
        "--mode none --from -1 --to 5",
        "--mode none --from 12 --to 13",
        "--mode none --from x --to 1",
        "--mode none --from 0 --to 1.5",
        "--mode none --from 0 --to 1 --price abc",
        "--mode none --from 0 --to 1 --price '5 '",
        "--mode none --from 0 --to 1 --price 2147483648",
        "--mode none --from 0 --to 1 --price ''",
        "--mode none --from 0 --to 1 --within -1",
        "--mode none --from 0 --to 1 --within 1e6",
        "--mode none --from 0 --to 1 --within 9223372036854775808",
        "--mode none --from 0 --to 1 --format xml",
        "--mode none --from 0 --to 1 --bogus 1",
        "--mode none --from 0 --to 1 --format",
        "--mode none --from 0 --to 1 stray",
        "--mode none --from 0 --to 1 --simulate 0",
        "--mode none --from 0 --to 1 --simulate -5",
        "--mode none --from 0 --to 1 --simulate ten",
        "--mode none --from 0 --to 1 --simulate 100000001",
        "--mode none --from 0 --to 1 --simulate 10 --threads 0",
        "--mode none --from 0 --to 1 --simulate 10 --threads -2",
        "--mode none --from 0 --to 1 --simulate 10 --threads 1025",
        "--mode none --from 0 --to 1 --simulate 10 --seed -1",
        "--mode none --from 0 --to 1 --simulate 10 --seed 18446744073709551616",
        "--mode none --from 0 --to 1 --simulate 10 --seed 0x10",
        "--mode none --from 0 --to 1 --seed 5",
        "--mode none --from 0 --to 1 --threads 2",
        // Plans: the wrong length or letters, a task too many.
        "--from 5 --to 10 --plan NNHH",
        "--from 5 --to 10 --plan NNHHHH",
        "--from 5 --to 10 --plan NNHHX",
        "--from 5 --to 10 --plan nnhhh",
        "--from 5 --to 10 --plan ''",
        "--from 5 --to 10 --plan",
        "--from 5 --to 10 --plan NNHHH --mode none",
        "--from 5 --to 10 --best --frontier",
        "--from 5 --to 10 --best --plan NNHHH --stone-price 5",
        // Prices: missing, negative, unreadable, too big.
        "--from 0 --to 12 --best",
        "--from 0 --to 12 --best --heavenly-price 5 --underground-price 5",
        "--from 0 --to 12 --best --stone-price -1",
        "--from 0 --to 12 --best --stone-price abc",
        "--from 0 --to 12 --best --stone-price ''",
        "--from 0 --to 12 --best --stone-price 1e6",
        "--from 0 --to 12 --best --stone-price ' 5'",
        "--from 0 --to 12 --best --stone-price 1000000000000001",
        "--from 0 --to 12 --best --stone-price 99999999999999999999",
        "--from 0 --to 12 --best --creation-price -5 --stone-price 5",
        "--from 0 --to 12 --best --stone-price",
        "--from 0 --to 12 --best --stone-price 5 --price -1",
        "--from 0 --to 12 --plan NNNNNNNNNNNN --price ' -3'",
        "--from 0 --to 12 --frontier --price '$FFFFFFFF'",
        "--from 0 --to 12 --best --stone-price 5 --price x",
        // Options of other tasks.
        "--mode none --from 0 --to 1 --stone-price 5",
        "--mode all --from 0 --to 1 --heavenly-price 5",
        "--frontier --from 0 --to 12 --stone-price 5",
        "--frontier --from 0 --to 12 --within 5",
        "--frontier --from 0 --to 12 --simulate 5",
        "--frontier --from 12 --to 12",
        "--best --stone-price 5 --to 12",
        // Budgets: missing, negative, too big, without prices, all free.
        "--budget-plan --from 0 --to 10 --stone-price 5",
        "--budget-plan --budget -1 --from 0 --to 10 --stone-price 5",
        "--budget-plan --budget 1000000000000000001 --from 0 --to 10 --stone-price 5",
        "--budget-plan --budget 1e9 --from 0 --to 10 --stone-price 5",
        "--budget-plan --budget 100 --from 0 --to 10",
        "--budget-plan --budget 100 --from 0 --to 10 --heavenly-price 5 --creation-price 5",
        "--budget-plan --budget 100 --from 0 --to 10 --stone-price 0 --price 0",
        "--budget-plan --budget 100 --from 0 --to 10 --stone-price 5 --price -1",
        "--budget-plan --budget 100 --from 0 --to 10 --stone-price 5 --within 3",
        "--budget-plan --best --budget 100 --from 0 --to 10 --stone-price 5",
        "--mode all --from 0 --to 10 --budget 100",
        "--best --from 0 --to 10 --stone-price 5 --budget 100",
        // A chance goal: at or past 0 and 100, not a decimal, too fine, or
        // without what it needs.
        "--budget-for 0 --from 0 --to 10 --stone-price 5",
        "--budget-for 100 --from 0 --to 10 --stone-price 5",
        "--budget-for 0.0 --from 0 --to 10 --stone-price 5",
        "--budget-for 100.0000000000001 --from 0 --to 10 --stone-price 5",
        "--budget-for -5 --from 0 --to 10 --stone-price 5",
        "--budget-for 9e1 --from 0 --to 10 --stone-price 5",
        "--budget-for 90% --from 0 --to 10 --stone-price 5",
        "--budget-for 90, --from 0 --to 10 --stone-price 5",
        "--budget-for 90. --from 0 --to 10 --stone-price 5",
        "--budget-for .5 --from 0 --to 10 --stone-price 5",
        "--budget-for '' --from 0 --to 10 --stone-price 5",
        "--budget-for 99.99999999999999 --from 0 --to 10 --stone-price 5",
        "--budget-for 90 --from 0 --to 10",
        "--budget-for 90 --from 0 --to 10 --stone-price 5 --within 5",
        "--budget-for 90 --from 0 --to 10 --stone-price 5 --simulate 5",
        "--budget-for 90 --from 0 --to 10 --stone-price 5 --budget 5",
        "--budget-for 90 --from 0 --to 10 --stone-price 0 --price 0",
        "--budget-for 90 --from 0 --to 10 --stone-price 5 --price -1",
        "--budget-for 90 --advise --level 3 --money 5 --from 0 --to 10 --stone-price 5",
        // Advice: a level outside the climb on either side, money below 0 or
        // past the most, or missing.
        "--advise --level 10 --money 5 --from 0 --to 10 --stone-price 5",
        "--advise --level 2 --money 5 --from 3 --to 10 --stone-price 5",
        "--advise --level 13 --money 5 --from 3 --to 10 --stone-price 5",
        "--advise --level 3 --money -1 --from 3 --to 10 --stone-price 5",
        "--advise --level 3 --money 1000000000000000001 --from 3 --to 10 --stone-price 5",
        "--advise --level 3 --from 3 --to 10 --stone-price 5",
        "--advise --money 5 --from 3 --to 10 --stone-price 5",
        "--advise --level 3 --money 5 --from 3 --to 10",
        "--advise --level 3 --money 5 --from 3 --to 10 --stone-price 5 --within 2",
        "--mode none --from 0 --to 10 --level 3",
        "--budget-for 90 --from 0 --to 10 --stone-price 5 --money 3",
        // The game's rule: not with --from, at or past the end, nor with the
        // tasks it does not serve.
        "--mode none --item-at 5 --from 0 --to 10",
        "--mode none --item-at 10 --to 10",
        "--mode none --item-at -1 --to 10",
        "--mode none --item-at 3",
        "--frontier --item-at 3 --to 10",
        "--advise --item-at 3 --level 3 --money 5 --to 10 --stone-price 5",
        "--mode all --item-at 3 --to 10 --simulate 5",
    };
    for (const char* Arguments : Bad) {
        // The checks below do not stop the loop, so one run reports all the entries that go wrong,
        // and the trace says which they were.
        SCOPED_TRACE(Arguments);
        const TOddsRun Run = RunOdds(Arguments);
        EXPECT_EQ(Run.Status, 2);
        EXPECT_EQ(Run.Out, "");
        EXPECT_TRUE(Run.Err.starts_with("refine-odds: ")) << Run.Err;
        // One newline in all, and that at the very end, means exactly one complete line.
        EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << Run.Err;
        EXPECT_TRUE(Run.Err.ends_with("\n"));
    }
}

namespace {

// Key and value of every line of one tsv block.
std::vector<std::pair<std::string, std::string>> TsvPairs(const std::string& Block) {
    std::vector<std::pair<std::string, std::string>> Pairs;
    for (const std::string& Line : Split(Block, "\n")) {
        // Empty lines are skipped, so the whole output of a single block can be passed in with its
        // final newline still there.
        if (Line.empty())
            continue;
        const std::vector<std::string> Parts = Split(Line, "\t");
        // GoogleTest's ASSERT macros only work in functions that return nothing, so this records a
        // failure and goes on. Split returns at least one part, which keeps front() and back()
        // valid for a malformed line.
        EXPECT_EQ(Parts.size(), 2u) << Line;
        Pairs.emplace_back(Parts.front(), Parts.back());
    }
    return Pairs;
}

const std::vector<std::string> SeriesKeys = {"sim_runs", "sim_seed", "sim_p50"};

} // namespace

// With --simulate the series keys follow the exact figures in each block. Apart from the speed,
// their values must be those of a series played in this process for the same climb, number of runs
// and seed.
TEST(RefineOdds, SimulateAddsTheSeriesKeysAfterTheExactOnesForEveryMode) {
    const TOddsRun Run =
        RunOdds("--mode all --from 0 --to 7 --within 500 --format tsv --simulate 4000 --seed 99");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const std::vector<std::string> Blocks = Split(Run.Out.substr(0, Run.Out.size() - 1), "\n\n");
    ASSERT_EQ(Blocks.size(), 4u);
    for (int Mode = 0; Mode < 4; ++Mode) {
        SCOPED_TRACE(Mode);
        // The pairs are kept in printed order for the checks on position; the map built from them
        // below is for looking values up.
        const auto Pairs = TsvPairs(Blocks[std::size_t(Mode)]);
        std::vector<std::string> Keys;
        std::map<std::string, std::string> Values;
        for (const auto& [Key, Value] : Pairs) {
            Keys.push_back(Key);
            Values[Key] = Value;
        }
        // Without seven keys the iterator arithmetic on the next line would leave the list.
        ASSERT_GE(Keys.size(), 7u);
        const std::vector<std::string> Tail(Keys.end() - 7, Keys.end());
        EXPECT_EQ(Tail, (std::vector<std::string>{"sim_runs", "sim_seed", "sim_mean", "sim_p50",
                                                  "sim_p90", "sim_p99", "sim_attempts_per_s"}));
        // The key just before the series is the last of the exact figures, which shows that
        // nothing stands between the two groups.
        EXPECT_EQ(Keys[Keys.size() - 8], "chance_within");
        EXPECT_EQ(Values["sim_runs"], "4000");
        EXPECT_EQ(Values["sim_seed"], "99");
        // The speed depends on the machine and the moment, so all that can be asked of it is to be
        // above zero.
        EXPECT_GT(std::stod(Values["sim_attempts_per_s"]), 0);

        // The very figures the series engine gives for that seed.
        const TClimbChain Climb{TRefineMode(Mode), 0, 7};
        TClimbSeries Series({Climb, 4000, 99, 3, {}});
        const TSeriesResult& Result = Series.Wait();
        // The mean gets a relative tolerance, as it is a real number that went through text. The
        // quantiles below are whole attempts and must match digit for digit.
        EXPECT_NEAR(std::stod(Values["sim_mean"]), double(Result.Mean), 1e-9 * double(Result.Mean));
        EXPECT_EQ(Values["sim_p50"], std::to_string(Result.P50));
        EXPECT_EQ(Values["sim_p90"], std::to_string(Result.P90));
        EXPECT_EQ(Values["sim_p99"], std::to_string(Result.P99));
    }
}

// The series must depend on the seed alone and not on how the runs are shared out among threads. A
// seed the program chose itself must be printed, so that the series can be played again.
TEST(RefineOdds, ASeedGivesTheSameSeriesWhateverTheThreadsAndTheClockSeedIsPrinted) {
    // Joins the series figures into one string for comparing. The speed is left out because it
    // differs between two runs of the same series.
    auto SeriesPart = [](const std::string& Out) {
        std::string Kept;
        for (const auto& [Key, Value] : TsvPairs(Out))
            if (Key.starts_with("sim_") && Key != "sim_attempts_per_s")
                Kept += Key + "=" + Value + ";";
        return Kept;
    };
    const std::string Base = "--mode heavenly --from 0 --to 9 --format tsv --simulate 3000";
    const std::string One = SeriesPart(RunOdds(Base + " --seed 123 --threads 1").Out);
    // Also makes sure that One holds something: if the filter kept no keys, the comparisons below
    // would find two empty strings equal.
    EXPECT_NE(One.find("sim_seed=123;"), std::string::npos) << One;
    EXPECT_EQ(SeriesPart(RunOdds(Base + " --seed 123 --threads 7").Out), One);
    EXPECT_EQ(SeriesPart(RunOdds(Base + " --seed 123").Out), One);
    // A neighbouring seed must give something else. The seed is part of the compared string, so
    // this alone does not show that the figures differ.
    EXPECT_NE(SeriesPart(RunOdds(Base + " --seed 124").Out), One);

    // Without --seed the seed comes from the clock; given back, it replays
    // the series.
    const TOddsRun Clocked = RunOdds(Base);
    ASSERT_EQ(Clocked.Status, 0) << Clocked.Err;
    std::string Seed;
    for (const auto& [Key, Value] : TsvPairs(Clocked.Out))
        if (Key == "sim_seed")
            Seed = Value;
    // The text goes into the next command line as it is, so a missing or malformed seed has to
    // stop the test here.
    ASSERT_TRUE(IsDigits(Seed)) << Seed;
    // The replay runs with two threads where the first run left the number to the program, so it
    // checks the independence from threads once more.
    EXPECT_EQ(SeriesPart(RunOdds(Base + " --seed " + Seed + " --threads 2").Out),
              SeriesPart(Clocked.Out));
}

// The series gets a section of its own in the table, with one column for each mode like the exact
// figures. Runs and seed are the same for the four modes and so repeat across the row.
TEST(RefineOdds, TheTableShowsTheSeriesBesideTheExactFigures) {
    const TOddsRun Run =
        RunOdds("--mode all --from 0 --to 6 --simulate 2000 --seed 5", "ru_RU.UTF-8");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_NE(Run.Out.find("\nСерия прогонов\n"), std::string::npos) << Run.Out;
    EXPECT_EQ(RowValues(Run.Out, "прогонов"),
              (std::vector<std::string>{"2 000", "2 000", "2 000", "2 000"}));
    EXPECT_EQ(RowValues(Run.Out, "зерно"), (std::vector<std::string>{"5", "5", "5", "5"}));
    const std::vector<std::string> Means = RowValues(Run.Out, "попыток в среднем");
    ASSERT_EQ(Means.size(), 4u);
    // About 1 190 attempts: grouped, with the Russian decimal comma.
    ASSERT_EQ(Means[0].size(), 8u) << Means[0];
    // In a text such as "1 190,25" the space is at index 1, the digits of the group at 2 to 4, the
    // comma at 5 and the decimals at 6 and 7. The positions are bytes, which works because all
    // eight characters are ASCII.
    EXPECT_TRUE(Means[0].starts_with("1 ") && Means[0][5] == ',') << Means[0];
    EXPECT_TRUE(IsDigits(Means[0].substr(2, 3)) && IsDigits(Means[0].substr(6))) << Means[0];
}

namespace {

// Every block of a tsv output as its key-value pairs.
std::vector<std::vector<std::pair<std::string, std::string>>> TsvBlocks(const std::string& Out) {
    std::vector<std::vector<std::pair<std::string, std::string>>> Blocks;
    // Empty output does not break this: the length wraps round to the largest size, substr stops
    // at the end, and the result is one block without pairs.
    for (const std::string& Block : Split(Out.substr(0, Out.size() - 1), "\n\n"))
        Blocks.push_back(TsvPairs(Block));
    return Blocks;
}

// Keeps order and repeats, so that comparing with an expected list catches a key that is misplaced
// or printed twice. A map would hide both.
std::vector<std::string> KeysOf(const std::vector<std::pair<std::string, std::string>>& Pairs) {
    std::vector<std::string> Keys;
    for (const auto& Pair : Pairs)
        Keys.push_back(Pair.first);
    return Keys;
}

// Of a repeated key the map keeps the first value. Reading a missing key with [] gives an empty
// string, which std::stod throws on, so the tests mostly check the key list as well.
std::map<std::string, std::string>
ValuesOf(const std::vector<std::pair<std::string, std::string>>& Pairs) {
    return {Pairs.begin(), Pairs.end()};
}

// The keys of a plan's block from the prices on, before the budget's and the
// series'.
const std::vector<std::string> PlanFigureKeys =
    Joined({AttemptKeys,
            {"mean_stones", "mean_mirage_cost", "mean_stone_cost", "mean_total_cost",
             "mean_stone_cost_rub", "cheapest_single_mode", "cheapest_single_mode_cost"}});

// Compares a printed real with a computed one to a relative 1e-14. An expected 0 leaves no
// tolerance, so the text must then read as exactly zero. The check for a plain real comes first
// because std::stod would also accept exponents and "inf".
void ExpectReal(const std::string& Text, long double Expected) {
    EXPECT_TRUE(IsPlainReal(Text)) << Text;
    EXPECT_NEAR(std::stod(Text), double(Expected), 1e-14 * std::fabs(double(Expected))) << Text;
}

// A plan's block against the core's report of the same plan at the same prices.
void ExpectPlanBlock(const std::vector<std::pair<std::string, std::string>>& Pairs,
                     const TRefinePlan& Plan, const TRefinePrices& Prices) {
    // A copy that is not const, since [] on a map may insert.
    std::map<std::string, std::string> Values = ValuesOf(Pairs);
    // The report is made without a number of attempts or a series, so callers that ask for
    // --within or --simulate check those keys themselves.
    const TPlanReport Report = MakePlanReport(Plan, Prices);
    EXPECT_EQ(Values["plan"], PlanLetters(Plan));
    EXPECT_EQ(Values["from"], std::to_string(Plan.StartLevel));
    EXPECT_EQ(Values["to"], std::to_string(Plan.EndLevel));
    EXPECT_EQ(Values["price"], std::to_string(Prices.Mirage));
    // Stones is indexed by mode. Its entry for climbing without stones has no line in the output.
    EXPECT_EQ(Values["heavenly_price"], std::to_string(Prices.Stones[rmHeavenlyStone]));
    EXPECT_EQ(Values["underground_price"], std::to_string(Prices.Stones[rmUndergroundStone]));
    EXPECT_EQ(Values["creation_price"], std::to_string(Prices.Stones[rmCreationStone]));
    ExpectReal(Values["mean"], Report.Mean);
    ExpectReal(Values["sd"], Report.StandardDeviation);
    for (std::size_t I = 0; I < QuantileLevels.size(); ++I)
        EXPECT_EQ(Values[std::string(QuantileLevels[I].Name)], std::to_string(Report.Quantiles[I]));
    ExpectReal(Values["mean_stones"], Report.MeanStones);
    ExpectReal(Values["mean_mirage_cost"], Report.MeanMirageCost);
    ExpectReal(Values["mean_stone_cost"], Report.MeanStoneCost);
    ExpectReal(Values["mean_total_cost"], Report.MeanTotalCost);
    ExpectReal(Values["mean_stone_cost_rub"], Report.MeanStoneCostRub);
    const char* Names[] = {"none", "heavenly", "underground", "creation"};
    // The mode's number picks its name, so Names has to follow the order of TRefineMode.
    EXPECT_EQ(Values["cheapest_single_mode"], Names[Report.CheapestSingleMode]);
    ExpectReal(Values["cheapest_single_mode_cost"], Report.CheapestSingleModeCost);
}

} // namespace

// A plan named by letters gives one block. Its keys depend on how the stones were priced, and its
// figures must match the core's report for the same plan and prices.
TEST(RefineOdds, APlanGetsOneBlockOfItsFiguresAtThePricesGiven) {
    // OnePrice tells whether the block should hold the key stone_price. In these cases that is so
    // where the three kinds of stone cost the same.
    struct TCase {
        std::string Arguments;
        const char* Plan;
        int Start, End;
        TRefinePrices Prices;
        bool OnePrice;
    };
    // Prices lists the mirage first, then the stones by mode: none, heavenly, underground,
    // creation. In the third case '$10' is hexadecimal for 16, --stone-price 7 sets the three
    // kinds, and --creation-price then replaces one of them, which leaves 7, 7 and
    // 1000000000000000.
    const TCase Cases[] = {
        {"--from 5 --to 10 --plan NNHHH --stone-price 200000", "NNHHH", 5, 10,
         TRefinePrices::OneStonePrice(40000, 200000), true},
        // A kind without a price costs nothing with --plan.
        {"--from 0 --to 12 --plan CNUHCNUHCUUC --price 1000 --underground-price 5",
         "CNUHCNUHCUUC",
         0,
         12,
         {1000, {0, 0, 5, 0}},
         false},
        {"--from 11 --to 12 --plan U --price '$10' --stone-price 7 --creation-price "
         "1000000000000000",
         "U",
         11,
         12,
         {16, {0, 7, 7, 1000000000000000}},
         false},
        {"--from 3 --to 4 --plan C", "C", 3, 4, TRefinePrices::OneStonePrice(40000, 0), true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Arguments);
        const TOddsRun Run = RunOdds(Case.Arguments + " --format tsv");
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        const auto Blocks = TsvBlocks(Run.Out);
        ASSERT_EQ(Blocks.size(), 1u);
        std::vector<std::string> Expected = {"plan", "from", "to", "price"};
        // The common price stands between the mirage's price and the prices by kind, so it has to
        // be added before those are.
        if (Case.OnePrice)
            Expected.push_back("stone_price");
        Expected.insert(Expected.end(), {"heavenly_price", "underground_price", "creation_price"});
        Expected.insert(Expected.end(), PlanFigureKeys.begin(), PlanFigureKeys.end());
        EXPECT_EQ(KeysOf(Blocks[0]), Expected);
        // PlanOfLetters gives a result that may be empty, and it is used here unchecked: a case
        // needs as many letters as it has steps, such as five for 5 to 10.
        ExpectPlanBlock(Blocks[0], *PlanOfLetters(Case.Plan, Case.Start, Case.End), Case.Prices);
    }
    // 5 -> 10 at a stone price of 200 000, worked out apart: to the unit.
    const auto Values = ValuesOf(
        TsvBlocks(RunOdds("--from 5 --to 10 --plan NNHHH --stone-price 200000 --format tsv").Out)
            .front());
    // This number does not come from the core, so it would also show an error that the program and
    // the core have in common.
    EXPECT_EQ(std::lround(std::stod(Values.at("mean_total_cost"))), 13858391);
}

// --best must find the same plan as CheapestPlan does. The series printed with it must play that
// plan, and its mean cost must follow from the prices of the stones the plan uses.
TEST(RefineOdds, BestGivesTheCheapestPlanAndItsSeriesPlaysThatPlan) {
    const std::string Arguments = "--best --from 0 --to 12 --stone-price 1000000 --within 15000 "
                                  "--simulate 3000 --seed 21 --threads 3 --format tsv";
    const TOddsRun Run = RunOdds(Arguments);
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const auto Blocks = TsvBlocks(Run.Out);
    ASSERT_EQ(Blocks.size(), 1u);
    const TRefinePrices Prices = TRefinePrices::OneStonePrice(40000, 1000000);
    const TRefinePlan Plan = CheapestPlan(0, 12, Prices).Plan;
    // Writes the plan out by letters, so a change in what counts as cheapest is noticed even if
    // program and core change together.
    EXPECT_EQ(PlanLetters(Plan), "NNNNHHUUUUCC");
    ExpectPlanBlock(Blocks[0], Plan, Prices);
    std::vector<std::string> Keys = KeysOf(Blocks[0]);
    // Keeps the iterators on the next lines inside the list.
    ASSERT_GE(Keys.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(Keys.end() - 10, Keys.end()),
              (std::vector<std::string>{"within", "chance_within", "sim_runs", "sim_seed",
                                        "sim_mean", "sim_p50", "sim_p90", "sim_p99",
                                        "sim_mean_total_cost", "sim_attempts_per_s"}));
    auto Values = ValuesOf(Blocks[0]);
    // 4482545943 does not fit into 32 bits, which is all that long has on Windows; llround returns
    // a long long.
    EXPECT_EQ(std::llround(std::stod(Values["mean_total_cost"])), 4482545943);
    EXPECT_EQ(Values["cheapest_single_mode"], "creation");
    // One attempt with a stone costs 40000 + 1000000 = 1040000, and 5071 such attempts on average
    // make 5273840000.
    EXPECT_EQ(Values["cheapest_single_mode_cost"], "5273840000");
    ExpectReal(Values["chance_within"], TClimbDistribution(TClimbChain(Plan)).ChanceWithin(15000));

    // Run k from stream k of the seed: the very runs the series engine
    // plays for this plan and seed, and their cost from the attempts made at
    // each level.
    TSeriesSettings Settings{TClimbChain(Plan), 3000, 21, 5, {}};
    // The stone changes from level to level, so a total of attempts is not enough to work out a
    // cost. SeriesMeanCost needs the attempts made at each level, and the series counts them only
    // when told to.
    Settings.CountAttemptsByLevel = true;
    TClimbSeries Series(Settings);
    const TSeriesResult& Result = Series.Wait();
    EXPECT_EQ(Values["sim_runs"], "3000");
    EXPECT_EQ(Values["sim_seed"], "21");
    ExpectReal(Values["sim_mean"], Result.Mean);
    EXPECT_EQ(Values["sim_p50"], std::to_string(Result.P50));
    EXPECT_EQ(Values["sim_p99"], std::to_string(Result.P99));
    // Here the same runs are priced twice, by the program and by the core, so they must agree to
    // the last digits. The check after it compares with the exact mean and can only be rough.
    ExpectReal(Values["sim_mean_total_cost"], SeriesMeanCost(Result, Plan, Prices));
    // A mean cost from 3 000 runs lies near the exact one.
    EXPECT_NEAR(std::stod(Values["sim_mean_total_cost"]) / std::stod(Values["mean_total_cost"]), 1,
                0.05);

    // Kinds priced apart: no one stone price to print, and the plan they give.
    const TOddsRun Apart =
        RunOdds("--best --from 5 --to 10 --heavenly-price 200000 --underground-price 0 "
                "--creation-price 9 --format tsv");
    ASSERT_EQ(Apart.Status, 0) << Apart.Err;
    const auto ApartBlock = TsvBlocks(Apart.Out).front();
    // With kinds priced differently the key is left out altogether, not printed empty.
    EXPECT_EQ(ValuesOf(ApartBlock).count("stone_price"), 0u);
    // The mirage keeps its default of 40000. The 0 in the third place is the free underground
    // stone.
    const TRefinePrices ApartPrices{40000, {0, 200000, 0, 9}};
    ExpectPlanBlock(ApartBlock, CheapestPlan(5, 10, ApartPrices).Plan, ApartPrices);
    // Scripts get the same bytes whatever the locale.
    EXPECT_EQ(RunOdds("--best --from 5 --to 10 --heavenly-price 200000 --underground-price 0 "
                      "--creation-price 9 --format tsv",
                      "ru_RU.UTF-8")
                  .Out,
              Apart.Out);
}

// Checks the frontier row by row against PlanFrontier, and then its two ends by hand.
TEST(RefineOdds, TheFrontierListsEveryCheapestPlanWithItsStonePrices) {
    const TOddsRun Run = RunOdds("--frontier --from 0 --to 12 --format tsv");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const auto Blocks = TsvBlocks(Run.Out);
    const std::vector<TFrontierRow> Rows = PlanFrontier(0, 12, 40000);
    // Both lists must have 25 entries, or the loop would read past the end of the shorter one.
    ASSERT_EQ(Blocks.size(), 25u);
    ASSERT_EQ(Rows.size(), 25u);
    for (std::size_t I = 0; I < Blocks.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(KeysOf(Blocks[I]),
                  (std::vector<std::string>{"plan", "stone_price_from", "stone_price_to", "mean",
                                            "mean_stones"}));
        auto Values = ValuesOf(Blocks[I]);
        EXPECT_EQ(Values["plan"], PlanLetters(Rows[I].Plan));
        ExpectReal(Values["stone_price_from"], Rows[I].StonePriceFrom);
        ExpectReal(Values["mean"], Rows[I].MeanAttempts);
        ExpectReal(Values["mean_stones"], Rows[I].MeanStones);
        if (I + 1 < Blocks.size()) {
            // A plan's range ends where the next plan's begins, printed identically, so the ranges
            // leave no stone price out.
            EXPECT_EQ(Values["stone_price_to"], ValuesOf(Blocks[I + 1])["stone_price_from"]);
        }
    }
    // With free stones the cheapest plan uses one at each step.
    EXPECT_EQ(ValuesOf(Blocks.front())["plan"], "CCCUUUUUCCCC");
    EXPECT_EQ(ValuesOf(Blocks.front())["stone_price_from"], "0");
    EXPECT_EQ(ValuesOf(Blocks.back())["plan"], "NNNNNNNNNNNN");
    // The last plan uses no stones, so no price is too high for it. Its upper end is the word
    // "inf", which ExpectReal would refuse and which is therefore compared as text.
    EXPECT_EQ(ValuesOf(Blocks.back())["stone_price_to"], "inf");
    EXPECT_EQ(ValuesOf(Blocks.back())["mean_stones"], "0");
}

// The same plans as tables for a reader: the heading with its prices, sections that repeat row
// labels, and the frontier's aligned columns.
TEST(RefineOdds, PlansReadInRussianTables) {
    const TOddsRun Best =
        RunOdds("--best --from 0 --to 12 --stone-price 1000000 --within 15000", "ru_RU.UTF-8");
    ASSERT_EQ(Best.Status, 0) << Best.Err;
    EXPECT_EQ(Best.Out.rfind("Подъём 0 → 12, цена миража 40 000, цена камня 1 000 000\n", 0), 0u)
        << Best.Out;
    EXPECT_NE(Best.Out.find("лучшая стратегия NNNNHHUUUUCC\n"), std::string::npos);
    EXPECT_EQ(RowValues(Best.Out, "в среднем"), (std::vector<std::string>{"15 222,42"}));
    EXPECT_EQ(RowValues(Best.Out, "хватит с шансом 99,9 %"), (std::vector<std::string>{"84 227"}));
    // The costs are looked for from their own heading on, so that a row of an earlier section
    // cannot answer in their place.
    const std::size_t Costs = Best.Out.find("\nСтоимость в среднем\n");
    ASSERT_NE(Costs, std::string::npos);
    EXPECT_EQ(RowValues(Best.Out.substr(Costs), "всего"),
              (std::vector<std::string>{"4 482 545 943"}));
    EXPECT_EQ(RowValues(Best.Out, "самый дешёвый"),
              (std::vector<std::string>{"[камень мироздания]"}));
    // 4482545943 against the 5273840000 of the cheapest single mode is a saving of 15.004 %, shown
    // with two decimals.
    EXPECT_EQ(RowValues(Best.Out, "стратегия дешевле на"), (std::vector<std::string>{"15,00 %"}));
    EXPECT_EQ(RowValues(Best.Out, "+5 [небесный камень]"), (std::vector<std::string>{"100,42"}));
    // The plan's last letter is C, so its step from 11 to 12 has the mean of 2322.5 that the table
    // test gives for the creation stone.
    EXPECT_EQ(RowValues(Best.Out, "+12 [камень мироздания]"),
              (std::vector<std::string>{"2 322,50"}));

    // With prices that differ, the heading lists the kinds by name. The underground stone was
    // given no price and is shown at 0.
    const TOddsRun Apart = RunOdds(
        "--plan NNHHH --from 5 --to 10 --heavenly-price 200000 --creation-price 3", "ru_RU.UTF-8");
    ASSERT_EQ(Apart.Status, 0) << Apart.Err;
    EXPECT_EQ(Apart.Out.rfind("Подъём 5 → 10, цена миража 40 000, цены камней: небесный 200 000, "
                              "подземный 0, мироздания 3\n",
                              0),
              0u)
        << Apart.Out;

    const TOddsRun Frontier = RunOdds("--frontier --from 0 --to 12", "ru_RU.UTF-8");
    ASSERT_EQ(Frontier.Status, 0) << Frontier.Err;
    const std::vector<std::string> Lines = Split(Frontier.Out, "\n");
    ASSERT_GT(Lines.size(), 28u);
    EXPECT_EQ(Lines[0], "Подъём 0 → 12, цена миража 40 000: самые дешёвые стратегии по цене камня");
    EXPECT_EQ(Lines[2], "     стратегия    цена камня от               до  попыток в среднем  "
                        "камней в среднем");
    // This plan uses a stone on each attempt, so its mean numbers of stones and of attempts are
    // equal.
    EXPECT_EQ(Lines[3], "  CCCUUUUUCCCC                0           12 288           5 017,65  "
                        "        5 017,65");
    // The price of 1 000 000 used for the best plan above lies between 735 214 and 2 206 777, and
    // both the letters and the mean of 15 222,42 are those found there.
    EXPECT_EQ(Lines[13], "  NNNNHHUUUUCC          735 214        2 206 777          15 222,42  "
                         "        3 873,65");
    EXPECT_EQ(Lines[27], "  NNNNNNNNNNNN  189 169 773 678                ∞      31 528 295,61  "
                         "            0,00");
}

namespace {

// The lines of a --budget-plan tsv: its key-value pairs and its ranges.
struct TBudgetTsv {
    // In printed order and without the ranges, so that the key list can be compared as a whole.
    std::vector<std::pair<std::string, std::string>> Pairs;
    std::vector<std::vector<std::string>> Ranges; // level, money from, money to, letter
};

// Sorts the lines by their first field. "range" marks one with four more fields, which are kept
// without that word; other lines are a key and its value. A key that comes after a range is
// reported as a failure.
TBudgetTsv ReadBudgetTsv(const std::string& Out) {
    TBudgetTsv Tsv;
    EXPECT_TRUE(Out.ends_with("\n"));
    for (const std::string& Line : Split(Out.substr(0, Out.size() - 1), "\n")) {
        std::vector<std::string> Parts = Split(Line, "\t");
        if (Parts.front() == "range") {
            EXPECT_EQ(Parts.size(), 5u) << Line;
            Tsv.Ranges.emplace_back(Parts.begin() + 1, Parts.end());
        } else {
            EXPECT_EQ(Parts.size(), 2u) << Line;
            EXPECT_TRUE(Tsv.Ranges.empty()) << "a key after the ranges: " << Line;
            Tsv.Pairs.emplace_back(Parts.front(), Parts.back());
        }
    }
    return Tsv;
}

// The order in which --budget-plan prints its keys. It has no stone_price, even when one price was
// given for the three kinds; item_at and the series keys are added only by their options.
const std::vector<std::string> BudgetKeys = {"from",
                                             "to",
                                             "price",
                                             "heavenly_price",
                                             "underground_price",
                                             "creation_price",
                                             "budget",
                                             "unit",
                                             "rounded",
                                             "best_chance",
                                             "chance_none",
                                             "chance_heavenly",
                                             "chance_underground",
                                             "chance_creation",
                                             "cheapest_plan",
                                             "cheapest_plan_chance"};

} // namespace

// The program's answer for a budget of 100 000 000 is compared with the solver's: the best chance,
// the chances of the fixed plans, and the ranges of money that say which stone to use at each
// level.
TEST(RefineOdds, BudgetPlanGivesTheBestChanceBesideTheFixedPlansAndTheRangesOfItsPlan) {
    const TOddsRun Run =
        RunOdds("--budget-plan --budget 100000000 --from 0 --to 10 --stone-price 200000 "
                "--format tsv");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    const TBudgetTsv Tsv = ReadBudgetTsv(Run.Out);
    EXPECT_EQ(KeysOf(Tsv.Pairs), BudgetKeys);
    auto Values = ValuesOf(Tsv.Pairs);
    const TBudgetClimb Climb{0, 10, TRefinePrices::OneStonePrice(40000, 200000), 100'000'000, {}};
    const auto Best = SolveBestWithinBudget(Climb);
    EXPECT_EQ(Values["from"], "0");
    EXPECT_EQ(Values["to"], "10");
    EXPECT_EQ(Values["price"], "40000");
    EXPECT_EQ(Values["heavenly_price"], "200000");
    EXPECT_EQ(Values["creation_price"], "200000");
    EXPECT_EQ(Values["budget"], "100000000");
    // Money is counted in steps. An attempt costs 40000 without a stone and 240000 with one, and
    // 40000 divides both, so the prices need no rounding and rounded is 0.
    EXPECT_EQ(Values["unit"], "40000");
    EXPECT_EQ(Values["rounded"], "0");
    ExpectReal(Values["best_chance"], Best->Chance);
    const char* Names[] = {"none", "heavenly", "underground", "creation"};
    // A mode on its own is a plan with the same letter at each step, solved for the same budget.
    for (TRefineMode Mode : AllModes)
        ExpectReal(Values[std::string("chance_") + Names[Mode]],
                   PlanChanceWithinBudget(Climb, TRefinePlan::Uniform(Mode, 0, 10))->Chance);
    EXPECT_EQ(Values["cheapest_plan"], "NNHHHUUUUC");
    ExpectReal(Values["cheapest_plan_chance"],
               PlanChanceWithinBudget(Climb, *PlanOfLetters("NNHHHUUUUC", 0, 10))->Chance);

    // The ranges in money, lowest level first and then by money.
    std::vector<std::vector<std::string>> Expected;
    // The solver counts in units of 40000, the output in money. Unit 5 stands for 200000 to
    // 239999, as the odd money buys nothing more, hence the 39999 added to a range's end. The
    // budget of 100 000 000 is unit 2500, whose range would reach 100 039 999, so the end is
    // capped at the budget.
    for (int Target = 1; Target <= 10; ++Target)
        for (const TMoneyRange& Range : Best->RangesAt(Target))
            Expected.push_back({std::to_string(Target), std::to_string(Range.FirstUnit * 40000),
                                std::to_string(std::min<std::int64_t>(
                                    Range.LastUnit * 40000 + 39999, 100'000'000)),
                                std::string(1, ModeLetter(Range.Mode))});
    EXPECT_EQ(Tsv.Ranges, Expected);
    // Ranges begin at the price of the cheapest attempt; with less than 40000 there is nothing to
    // choose.
    EXPECT_EQ(Tsv.Ranges.front(), (std::vector<std::string>{"1", "40000", "100000000", "N"}));
    EXPECT_EQ(Tsv.Ranges.back(), (std::vector<std::string>{"10", "3840000", "100000000", "C"}));

    // Each kind priced apart.
    const TOddsRun Apart = RunOdds("--budget-plan --budget 7000000 --from 8 --to 12 "
                                   "--heavenly-price 10 --underground-price 20 "
                                   "--creation-price 30 --price 5 --format tsv");
    ASSERT_EQ(Apart.Status, 0) << Apart.Err;
    auto ApartValues = ValuesOf(ReadBudgetTsv(Apart.Out).Pairs);
    EXPECT_EQ(ApartValues["price"], "5");
    EXPECT_EQ(ApartValues["heavenly_price"], "10");
    EXPECT_EQ(ApartValues["underground_price"], "20");
    EXPECT_EQ(ApartValues["creation_price"], "30");
    // The attempts cost 5, 15, 25 and 35, and 5 is the largest step that divides them all.
    EXPECT_EQ(ApartValues["unit"], "5");
    ExpectReal(ApartValues["best_chance"],
               SolveBestWithinBudget({8, 12, {5, {0, 10, 20, 30}}, 7'000'000, {}})->Chance);

    // No step of money where there is nothing to count: free mirages, or a
    // budget below every attempt.
    for (const char* Arguments :
         {"--budget-plan --budget 5000000 --from 9 --to 12 --stone-price 100000 --price 0",
          "--budget-plan --budget 30000 --from 11 --to 12 --stone-price 100000"}) {
        SCOPED_TRACE(Arguments);
        const TOddsRun Degenerate = RunOdds(std::string(Arguments) + " --format tsv");
        ASSERT_EQ(Degenerate.Status, 0) << Degenerate.Err;
        const TBudgetTsv Read = ReadBudgetTsv(Degenerate.Out);
        auto Degenerates = ValuesOf(Read.Pairs);
        EXPECT_EQ(Degenerates["unit"], "0");
        EXPECT_EQ(Degenerates["rounded"], "0");
        // The two cases are opposites. With free mirages a climb without stones can be tried
        // without end, so the chance is 1. With 30000 against a price of 40000 not even one
        // attempt can be paid for, so it is 0.
        const bool Free = Degenerates["price"] == "0";
        EXPECT_EQ(Degenerates["best_chance"], Free ? "1" : "0");
        // The free climb from 9 to 12 has three steps, each with one range that covers the whole
        // budget. Where no attempt is possible there is no range.
        EXPECT_EQ(Read.Ranges.size(), Free ? 3u : 0u);
        if (Free) {
            EXPECT_EQ(Read.Ranges.front(), (std::vector<std::string>{"10", "0", "5000000", "N"}));
        }
    }
}

// With --simulate the program plays the best plan for the budget and prints the share of runs that
// succeed. The same simulation is made here from the solver's plan, the run count and the seed.
TEST(RefineOdds, BudgetPlanSimulatesItsPlanFromTheSeedsStreams) {
    const TOddsRun Run = RunOdds("--budget-plan --budget 5000000000 --from 0 --to 12 "
                                 "--stone-price 1000000 --simulate 3000 --seed 8 --threads 3 "
                                 "--format tsv");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const TBudgetTsv Tsv = ReadBudgetTsv(Run.Out);
    // The series adds its three keys after the usual ones and changes nothing before them.
    EXPECT_EQ(KeysOf(Tsv.Pairs), Joined({BudgetKeys, {"sim_runs", "sim_seed", "sim_chance"}}));
    auto Values = ValuesOf(Tsv.Pairs);
    const TBudgetClimb Climb{
        0, 12, TRefinePrices::OneStonePrice(40000, 1000000), 5'000'000'000, {}};
    TBudgetSimulation Simulation({*SolveBestWithinBudget(Climb), Climb.Prices, 3000, 8, 1});
    const TBudgetSimulationResult& Result = Simulation.Wait();
    EXPECT_EQ(Values["sim_runs"], "3000");
    EXPECT_EQ(Values["sim_seed"], "8");
    // This share must match exactly, as both sides play the same runs. The looser check after it
    // compares with the solved chance: for 3 000 runs the standard deviation is about 0.008, so
    // 0.04 allows nearly five of them.
    ExpectReal(Values["sim_chance"], Result.Chance());
    // 72.36 % exactly; 3 000 runs come within a few percent of it.
    EXPECT_NEAR(std::stod(Values["sim_chance"]), std::stod(Values["best_chance"]), 0.04);
}

// The budget's answer as Russian text, first with prices that divide evenly and then with prices
// that have to be rounded.
TEST(RefineOdds, BudgetPlanReadsInRussian) {
    const TOddsRun Run = RunOdds(
        "--budget-plan --budget 100000000 --from 0 --to 10 --stone-price 200000", "ru_RU.UTF-8");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Run.Out.rfind("Подъём 0 → 10, цена миража 40 000, цена камня 200 000\n", 0), 0u)
        << Run.Out;
    EXPECT_EQ(RowValues(Run.Out, "бюджет"), (std::vector<std::string>{"100 000 000"}));
    EXPECT_EQ(RowValues(Run.Out, "лучшая стратегия"), (std::vector<std::string>{"26,4066 %"}));
    EXPECT_EQ(RowValues(Run.Out, "только подземный камень"),
              (std::vector<std::string>{"8,5452 %"}));
    EXPECT_EQ(RowValues(Run.Out, "её шанс"), (std::vector<std::string>{"13,1362 %"}));
    // The word for rounded prices must not appear here, since the step of 40000 fits these prices
    // exactly.
    EXPECT_EQ(Run.Out.find("округлены"), std::string::npos);
    // 239 999 is one less than a mirage and a stone cost together, so up to there the only attempt
    // that can be paid for is one without a stone.
    EXPECT_NE(Run.Out.find("\n  +9 → +10\n    от 40 000 до 239 999: без камней\n"),
              std::string::npos);
    EXPECT_TRUE(Run.Out.ends_with("    от 3 840 000 до 100 000 000: камень мироздания\n"));

    // Too many money steps: a coarser unit, and chances that are at least
    // as given.
    const TOddsRun Rounded = RunOdds(
        "--budget-plan --budget 100000000 --from 0 --to 12 --stone-price 1000001", "ru_RU.UTF-8");
    ASSERT_EQ(Rounded.Status, 0) << Rounded.Err;
    const std::vector<std::string> Best = RowValues(Rounded.Out, "лучшая стратегия");
    ASSERT_EQ(Best.size(), 1u);
    // Rounding the prices can only lower the chance found, so the figure is given as a lower
    // bound.
    EXPECT_TRUE(Best[0].starts_with("не меньше ")) << Best[0];
    // The note repeats the chance from the row. It is cut out of the row after the words for "at
    // least", so the two have to show the same digits.
    EXPECT_NE(Rounded.Out.find("\nцены округлены до 8: шанс не меньше " +
                               Best[0].substr(std::string("не меньше ").size()) + "\n"),
              std::string::npos)
        << Rounded.Out;
}

// "100 %" is said only of a certainty, where the attempts cost nothing; a
// computed chance that rounds to 1 is shown as more than the last digit, and
// a rounded one that is above it needs no "не меньше" besides.
TEST(RefineOdds, BudgetPlanSaysHundredPercentOnlyOfFreeAttempts) {
    // Row is the label to look up, and Shown is the whole cell expected there.
    struct TCase {
        const char* Arguments;
        const char* Row;
        const char* Shown;
    };
    // With --price 0 an attempt without a stone is free, hence the certain 100 %. An attempt with
    // the heavenly stone still costs 1 000 000, the whole budget, and one attempt cannot climb
    // twelve levels, hence 0,0000 %.
    const TCase Cases[] = {
        {"--budget 1000000000000 --stone-price 1000000", "лучшая стратегия", "> 99,9999 %"},
        {"--budget 1000000000000 --stone-price 1000000", "только камень мироздания", "> 99,9999 %"},
        {"--budget 1000000000000 --stone-price 1000000", "только небесный камень", "99,9980 %"},
        {"--budget 1000000 --stone-price 1000000 --price 0", "лучшая стратегия", "100 %"},
        {"--budget 1000000 --stone-price 1000000 --price 0", "только без камней", "100 %"},
        {"--budget 1000000 --stone-price 1000000 --price 0", "только небесный камень", "0,0000 %"},
    };
    for (const TCase& Case : Cases) {
        // Several cases share their arguments, so the trace names the row as well.
        SCOPED_TRACE(std::string(Case.Arguments) + " / " + Case.Row);
        const TOddsRun Run =
            RunOdds(std::string("--budget-plan --from 0 --to 12 ") + Case.Arguments, "ru_RU.UTF-8");
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        // RowValues parts cells at two spaces, so "> 99,9999 %" with its single spaces comes back
        // as one value.
        EXPECT_EQ(RowValues(Run.Out, Case.Row), (std::vector<std::string>{Case.Shown}));
    }
}

namespace {

// The order of the keys for --budget-for. The test below puts item_at in after the first two when
// the case has an item level.
const std::vector<std::string> BudgetForKeys = {"from",
                                                "to",
                                                "price",
                                                "heavenly_price",
                                                "underground_price",
                                                "creation_price",
                                                "chance_goal",
                                                "unit",
                                                "rounded",
                                                "budget_best",
                                                "cheapest_plan",
                                                "budget_cheapest_plan",
                                                "budget_none",
                                                "budget_heavenly",
                                                "budget_underground",
                                                "budget_creation"};

// The order of the keys for --advise. The climb's ends and prices are not repeated in this output.
const std::vector<std::string> AdviceKeys = {"level",
                                             "money",
                                             "next_mode",
                                             "chance_best",
                                             "value_none",
                                             "value_heavenly",
                                             "value_underground",
                                             "value_creation",
                                             "chance_cheapest_plan",
                                             "rounded"};

// How the output writes a budget that may not exist: the number, or a minus sign alone where there
// is none.
std::string Whole(std::optional<std::int64_t> Money) {
    return Money ? std::to_string(*Money) : std::string("-");
}

} // namespace

// 0 -> 10 at a mirage of 40 000 and a stone of 200 000, 90 %: the figures of
// the core's answer, key by key, and the climb read at +7 by the game's rule.
TEST(RefineOdds, BudgetForGivesTheLeastMoneyOfEachPlanAndMode) {
    struct TCase {
        const char* Arguments;
        TBudgetGoal Goal;
    };
    // The mirage at 5, then the stones by mode; the first entry belongs to climbing without
    // stones.
    const TRefinePrices Apart{5, {0, 10, 20, 30}};
    // A goal is typed as a percentage but held as an exact fraction: 90 is 9/10 and 99.9 is
    // 999/1000. The last two cases are the finest goals, with 13 decimals, which make a
    // denominator of 10^15. A 14th decimal is refused, as the bad arguments show.
    const TCase Cases[] = {
        {"--budget-for 90 --from 0 --to 10 --stone-price 200000",
         {0, 10, {}, TRefinePrices::OneStonePrice(40000, 200000), {9, 10}}},
        {"--budget-for 90 --item-at 7 --to 10 --stone-price 200000",
         {0, 10, 7, TRefinePrices::OneStonePrice(40000, 200000), {9, 10}}},
        {"--budget-for 99.9 --from 5 --to 9 --price 5 --heavenly-price 10 "
         "--underground-price 20 --creation-price 30",
         {5, 9, {}, Apart, {999, 1000}}},
        {"--budget-for 0.0000000000001 --from 11 --to 12 --stone-price 1",
         {11, 12, {}, TRefinePrices::OneStonePrice(40000, 1), {1, 1'000'000'000'000'000}}},
        {"--budget-for 99.9999999999999 --from 11 --to 12 --stone-price 1",
         {11,
          12,
          {},
          TRefinePrices::OneStonePrice(40000, 1),
          {999'999'999'999'999, 1'000'000'000'000'000}}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Arguments);
        const TOddsRun Run = RunOdds(std::string(Case.Arguments) + " --format tsv");
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        EXPECT_EQ(Run.Err, "");
        const auto Pairs = TsvPairs(Run.Out);
        std::vector<std::string> Keys = BudgetForKeys;
        // item_at belongs after from and to, which is index 2, and is printed only when the option
        // was given.
        if (Case.Goal.ItemLevel)
            Keys.insert(Keys.begin() + 2, "item_at");
        EXPECT_EQ(KeysOf(Pairs), Keys);
        auto Values = ValuesOf(Pairs);
        const auto Answer = AnswerBudgetForChance(Case.Goal);
        ASSERT_TRUE(Answer);
        EXPECT_EQ(Values["from"], std::to_string(Case.Goal.StartLevel));
        EXPECT_EQ(Values["to"], std::to_string(Case.Goal.EndLevel));
        if (Case.Goal.ItemLevel) {
            EXPECT_EQ(Values["item_at"], std::to_string(*Case.Goal.ItemLevel));
        }
        EXPECT_EQ(Values["price"], std::to_string(Case.Goal.Prices.Mirage));
        EXPECT_EQ(Values["creation_price"],
                  std::to_string(Case.Goal.Prices.Stones[rmCreationStone]));
        // The goal is printed as a fraction of 1, not as the percentage typed: 90 comes back as
        // 0.9.
        ExpectReal(Values["chance_goal"],
                   double(Case.Goal.Chance.Numerator) / double(Case.Goal.Chance.Denominator));
        EXPECT_EQ(Values["unit"], std::to_string(Answer->Best.Unit));
        // Rounding is expected in none of these cases; the next test covers it.
        EXPECT_EQ(Values["rounded"], "0");
        EXPECT_EQ(Values["budget_best"], Whole(Answer->Best.Budget));
        EXPECT_EQ(Values["cheapest_plan"], PlanLetters(Answer->CheapestPlan));
        EXPECT_EQ(Values["budget_cheapest_plan"], Whole(Answer->CheapestPlanBudget.Budget));
        const char* Names[] = {"none", "heavenly", "underground", "creation"};
        // A mode's budget is compared as digits, not as a number, since it can be too large for 64
        // bits. The check on the dear stone at the end has such a case.
        for (TRefineMode Mode : AllModes)
            EXPECT_EQ(Values[std::string("budget_") + Names[Mode]],
                      Answer->ModeAlone[Mode].BudgetDigits());
    }

    // The figures known in advance.
    auto Values = ValuesOf(TsvPairs(
        RunOdds("--budget-for 90 --from 0 --to 10 --stone-price 200000 --format tsv").Out));
    // The best strategy needs less than any fixed plan below. The budgets are whole numbers of
    // attempts where one mode is used throughout: 614160000 is 2559 attempts at 240000.
    EXPECT_EQ(Values["budget_best"], "507600000");
    EXPECT_EQ(Values["cheapest_plan"], "NNHHHUUUUC");
    EXPECT_EQ(Values["budget_cheapest_plan"], "605480000");
    EXPECT_EQ(Values["budget_creation"], "614160000");
    EXPECT_EQ(Values["budget_underground"], "2462880000");
    EXPECT_EQ(Values["budget_none"], "20907240000");
    // A stone of creation at the dearest price: past 2^63, every digit.
    auto Dear = ValuesOf(TsvPairs(RunOdds("--budget-for 99.9 --from 0 --to 12 --stone-price "
                                          "1000000000000000 --format tsv")
                                      .Out));
    EXPECT_EQ(Dear["budget_creation"],
              LeastBudgetForMode(
                  {0, 12, {}, TRefinePrices::OneStonePrice(40000, MaxStonePrice), {999, 1000}},
                  rmCreationStone)
                  .BudgetDigits());
    // The largest signed 64-bit number has 19 digits, so more digits than that prove that the
    // budget went past it without being cut off.
    EXPECT_GT(Dear["budget_creation"].size(), 19u);
}

// Prices with no common divisor above 1: too many money steps, so the
// budgets come from prices rounded up (core/advice checks that they are
// enough), and say so.
TEST(RefineOdds, BudgetForSaysWhereItsBudgetsWereRounded) {
    // Attempts cost 40000 and 1040001, whose only common divisor is 1, so exact counting would
    // need steps of a single unit.
    const std::string Arguments = "--budget-for 50 --from 0 --to 12 --stone-price 1000001";
    const TOddsRun Tsv = RunOdds(Arguments + " --format tsv");
    ASSERT_EQ(Tsv.Status, 0) << Tsv.Err;
    auto Values = ValuesOf(TsvPairs(Tsv.Out));
    const auto Answer =
        AnswerBudgetForChance({0, 12, {}, TRefinePrices::OneStonePrice(40000, 1000001), {1, 2}});
    ASSERT_TRUE(Answer);
    // Makes sure the case does lead to rounding; otherwise the checks below would say nothing
    // about it.
    ASSERT_TRUE(Answer->Best.Rounded);
    EXPECT_EQ(Values["rounded"], "1");
    EXPECT_EQ(Values["unit"], std::to_string(Answer->Best.Unit));
    // The step has to be coarser than 1, the only one that would fit these prices exactly.
    EXPECT_NE(Values["unit"], "1");
    EXPECT_EQ(Values["budget_best"], std::to_string(*Answer->Best.Budget));

    const TOddsRun Text = RunOdds(Arguments, "ru_RU.UTF-8");
    ASSERT_EQ(Text.Status, 0) << Text.Err;
    const std::vector<std::string> Best = RowValues(Text.Out, "лучшая стратегия");
    ASSERT_EQ(Best.size(), 1u);
    // Prices rounded up make the budget an upper bound, so the text says "at most" here where a
    // rounded chance says "at least".
    EXPECT_TRUE(Best[0].starts_with("не больше ")) << Best[0];
    EXPECT_NE(Text.Out.find("\nЦены округлены вверх до шага "), std::string::npos) << Text.Out;
}

// Budgets in Russian text, with digits grouped in threes, the goal written with a decimal comma,
// and a closing line that names the rule for failures.
TEST(RefineOdds, BudgetForReadsInRussian) {
    const TOddsRun Run =
        RunOdds("--budget-for 99.9 --from 0 --to 10 --stone-price 200000", "ru_RU.UTF-8");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Run.Out.rfind("Подъём 0 → 10, цена миража 40 000, цена камня 200 000\n", 0), 0u)
        << Run.Out;
    EXPECT_NE(Run.Out.find("шанс 99,9 %\nСколько нужно денег\n"), std::string::npos) << Run.Out;
    // 99.9 as an exact fraction, the same goal the command line gives in per cent.
    const auto Answer = AnswerBudgetForChance(
        {0, 10, {}, TRefinePrices::OneStonePrice(40000, 200000), {999, 1000}});
    EXPECT_EQ(RowValues(Run.Out, "лучшая стратегия"),
              (std::vector<std::string>{GroupDigits(std::to_string(*Answer->Best.Budget))}));
    EXPECT_EQ(RowValues(Run.Out, "самая дешёвая в среднем стратегия"),
              (std::vector<std::string>{"NNHHHUUUUC"}));
    EXPECT_EQ(
        RowValues(Run.Out, "только камень мироздания"),
        (std::vector<std::string>{GroupDigits(Answer->ModeAlone[rmCreationStone].BudgetDigits())}));
    EXPECT_NE(Run.Out.find("с шансом не ниже 99,9 %."), std::string::npos);
    // The words for "at most" belong to rounded budgets only, and these prices need no rounding.
    EXPECT_EQ(Run.Out.find("не больше"), std::string::npos);
    // A climb that starts at 0 falls back to 0 when an attempt without a stone fails, which is
    // also the game's rule. One that starts at 5 falls back to 5, and the closing line has to tell
    // the two apart.
    EXPECT_TRUE(Run.Out.ends_with("Провал без камня сбрасывает до 0, как в игре.\n"));
    // A climb from +5 follows the main window's runs, and says so.
    const TOddsRun Runs =
        RunOdds("--budget-for 90 --from 5 --to 10 --stone-price 200000", "ru_RU.UTF-8");
    EXPECT_TRUE(Runs.Out.ends_with("Провал без камня сбрасывает до +5, как прогоны главного "
                                   "окна.\n"))
        << Runs.Out;
}

// The guide's question: the stone for the next attempt, against the core's
// advice, for the game's rule (--from 0) and the main window's.
TEST(RefineOdds, AdviseNamesTheNextStoneAndWhatEachWouldGive) {
    // The climb's two ends, the item's present level and the money left. Level may be any from
    // Start up to but not including End.
    struct TCase {
        int Start, End, Level;
        std::int64_t Money;
    };
    const TRefinePrices Prices = TRefinePrices::OneStonePrice(40000, 200000);
    // Three of the amounts lie just below a limit or at the lowest: 239 999 is one short of a
    // mirage with a stone, 39 999 one short of a mirage alone, and 0 buys nothing. There the
    // advice has fewer choices or none.
    for (const TCase& Case : {TCase{0, 10, 7, 30'000'000}, TCase{0, 10, 0, 100'000'000},
                              TCase{3, 12, 11, 4'000'000'000}, TCase{0, 10, 9, 239'999},
                              TCase{0, 10, 9, 39'999}, TCase{0, 1, 0, 0}}) {
        const std::string Arguments = "--advise --level " + std::to_string(Case.Level) +
                                      " --money " + std::to_string(Case.Money) + " --from " +
                                      std::to_string(Case.Start) + " --to " +
                                      std::to_string(Case.End) + " --stone-price 200000";
        SCOPED_TRACE(Arguments);
        const TOddsRun Run = RunOdds(Arguments + " --format tsv");
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        const auto Pairs = TsvPairs(Run.Out);
        EXPECT_EQ(KeysOf(Pairs), AdviceKeys);
        auto Values = ValuesOf(Pairs);
        // The money in hand is the budget the tables are made for, so the question asked of them
        // below lies at their upper edge.
        const TBudgetClimb Climb{Case.Start, Case.End, Prices, Case.Money, {}};
        const auto Tables = SweepAdviceTables(Climb);
        const auto Advice = Advise(*Tables, Case.Level, Case.Money);
        ASSERT_TRUE(Advice);
        EXPECT_EQ(Values["level"], std::to_string(Case.Level));
        EXPECT_EQ(Values["money"], std::to_string(Case.Money));
        const char* Names[] = {"none", "heavenly", "underground", "creation"};
        // When no attempt can be paid for there is no best mode, and the output has a minus sign
        // instead of a name.
        EXPECT_EQ(Values["next_mode"], Advice->Best ? Names[*Advice->Best] : "-");
        EXPECT_EQ(Values["rounded"], "0");
        // The tolerance is absolute, unlike in ExpectReal, which would allow none at an expected
        // chance of 0.
        EXPECT_NEAR(std::stod(Values["chance_best"]), Advice->BestChance, 1e-14);
        for (TRefineMode Mode : AllModes)
            EXPECT_NEAR(std::stod(Values[std::string("value_") + Names[Mode]]),
                        Advice->ModeChance[Mode], 1e-14);
        EXPECT_NEAR(std::stod(Values["chance_cheapest_plan"]), Advice->CheapestPlanChance, 1e-14);
    }
    // An item at +7 climbing 0 -> 10 with 30 000 000 left.
    auto Seven = ValuesOf(TsvPairs(RunOdds("--advise --level 7 --money 30000000 --from 0 --to 10 "
                                           "--stone-price 200000 --format tsv")
                                       .Out));
    EXPECT_EQ(Seven["next_mode"], "underground");
    // The expected chances are known to four decimals, so 0.00005, half of the last one, is as
    // close as they can be held.
    EXPECT_NEAR(std::stod(Seven["chance_best"]), 0.1682, 0.00005);
    EXPECT_NEAR(std::stod(Seven["value_none"]), 0.1310, 0.00005);
    EXPECT_NEAR(std::stod(Seven["value_heavenly"]), 0.1584, 0.00005);
    // The creation stone comes within 0.0002 of the best chance, so the advice turns on small
    // differences between the modes.
    EXPECT_NEAR(std::stod(Seven["value_creation"]), 0.1680, 0.00005);
}

// The advice as Russian text, first with enough money for any stone, then with enough for a mirage
// only, then with too little for anything.
TEST(RefineOdds, AdviseReadsInRussian) {
    const TOddsRun Run = RunOdds(
        "--advise --level 7 --money 30000000 --from 0 --to 10 --stone-price 200000", "ru_RU.UTF-8");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Run.Out.rfind("Подъём 0 → 10, цена миража 40 000, цена камня 200 000\n", 0), 0u);
    EXPECT_EQ(RowValues(Run.Out, "денег на руках"), (std::vector<std::string>{"30 000 000"}));
    // The label has to be followed by two spaces to match, so this finds the row with the advice
    // and not the rows whose labels merely contain the word.
    EXPECT_EQ(RowValues(Run.Out, "камень"), (std::vector<std::string>{"подземный камень"}));
    // The same chance as the 0.1682 of the test above, here as a percentage with four decimals.
    EXPECT_EQ(RowValues(Run.Out, "шанс дойти до конца"), (std::vector<std::string>{"16,8240 %"}));
    EXPECT_EQ(RowValues(Run.Out, "без камней"), (std::vector<std::string>{"13,1025 %"}));
    // The label contains the cheapest plan's letters, so finding the row at all shows that the
    // plan was named correctly. Its value is not checked.
    EXPECT_EQ(RowValues(Run.Out, "дальше по стратегии NNHHHUUUUC").size(), 1u);
    EXPECT_TRUE(Run.Out.ends_with("Провал без камня сбрасывает до 0, как в игре.\n"));

    // Money for a mirage and no stone: the stones read "—"; for nothing at
    // all, the advice says so.
    const TOddsRun Mirage = RunOdds(
        "--advise --level 9 --money 40000 --from 0 --to 10 --stone-price 200000", "ru_RU.UTF-8");
    // 40000 pays for a mirage but not for a stone at 200000, so the stones have no chance to show,
    // and climbing without one is the only advice left.
    EXPECT_EQ(RowValues(Mirage.Out, "небесный камень"), (std::vector<std::string>{"—"}));
    EXPECT_EQ(RowValues(Mirage.Out, "камень"), (std::vector<std::string>{"без камней"}));
    const TOddsRun Nothing = RunOdds(
        "--advise --level 9 --money 39999 --from 0 --to 10 --stone-price 200000", "ru_RU.UTF-8");
    EXPECT_EQ(RowValues(Nothing.Out, "камень"),
              (std::vector<std::string>{"денег не хватает ни на одну попытку"}));
}

// --item-at L: the climb 0 -> E read at +L, for the odds, the plans and the
// budget, beside --from L, the main window's rule.
TEST(RefineOdds, ItemAtReadsTheClimbFromZeroAtTheItemsLevel) {
    // Shared by the plan and the budget below; the first part has no stone price and uses the
    // default for the mirage.
    const TRefinePrices Prices = TRefinePrices::OneStonePrice(40000, 200000);
    {
        const TOddsRun Run =
            RunOdds("--mode creation --item-at 7 --to 10 --within 900 --format tsv");
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        const auto Pairs = TsvPairs(Run.Out);
        const std::vector<std::string> Keys = KeysOf(Pairs);
        // Five keys are read from the front, so there must be at least that many.
        ASSERT_GE(Keys.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(Keys.begin(), Keys.begin() + 5),
                  (std::vector<std::string>{"mode", "from", "to", "item_at", "price"}));
        auto Values = ValuesOf(Pairs);
        // The climb itself still runs from 0 to 10; the 7 at the end says where the item stands in
        // it. The output shows the same division, with from at 0 and item_at at 7.
        const TOddsReport Report = MakeOddsReport({rmCreationStone, 0, 10}, 40000, 900, 7);
        EXPECT_EQ(Values["from"], "0");
        EXPECT_EQ(Values["item_at"], "7");
        ExpectReal(Values["mean"], Report.Mean);
        EXPECT_EQ(Values["p90"], std::to_string(Report.Quantiles[P90Index].Attempts));
        ExpectReal(Values["chance_within"], Report.Within->Chance);
        // The creation stone never falls: the same as the runs from +7.
        EXPECT_EQ(Values["p90"], ValuesOf(TsvPairs(RunOdds("--mode creation --from 7 --to 10 "
                                                           "--format tsv")
                                                       .Out))["p90"]);
    }
    {
        const TOddsRun Run =
            RunOdds("--best --item-at 7 --to 10 --stone-price 200000 --format tsv");
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        auto Values = ValuesOf(TsvPairs(Run.Out));
        // The same plan as for a climb from 0, as the letters cover all ten steps. Only the
        // figures are taken from level 7 on. No number of attempts is given, hence the nullopt.
        const TPlanReport Report =
            MakePlanReport(*PlanOfLetters("NNHHHUUUUC", 0, 10), Prices, std::nullopt, 7);
        EXPECT_EQ(Values["plan"], "NNHHHUUUUC");
        EXPECT_EQ(Values["item_at"], "7");
        ExpectReal(Values["mean_total_cost"], Report.MeanTotalCost);
        ExpectReal(Values["mean"], Report.Mean);
    }
    {
        const TOddsRun Run = RunOdds("--budget-plan --budget 30000000 --item-at 7 --to 10 "
                                     "--stone-price 200000 --format tsv");
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        auto Values = ValuesOf(ReadBudgetTsv(Run.Out).Pairs);
        EXPECT_EQ(Values["item_at"], "7");
        ExpectReal(Values["best_chance"],
                   SolveBestWithinBudget({0, 10, Prices, 30'000'000, {}, 7})->Chance);
        // The same question as in the test of the advice, an item at 7 with 30 000 000 left, so
        // the same chance must come out of this option.
        EXPECT_NEAR(std::stod(Values["best_chance"]), 0.1682, 0.00005);
        // The main window's rule: no failure falls below +7.
        auto Runs = ValuesOf(ReadBudgetTsv(RunOdds("--budget-plan --budget 30000000 --from 7 "
                                                   "--to 10 --stone-price 200000 --format tsv")
                                               .Out)
                                 .Pairs);
        // A climb that really starts at 7 has no separate item level, so the key is missing.
        EXPECT_EQ(Runs.count("item_at"), 0u);
        // The same money and stones give over 0.99 instead of 0.17, because a failure then costs
        // at most the levels gained above 7. This shows how much depends on which of the two
        // options is used.
        EXPECT_GT(std::stod(Runs["best_chance"]), 0.99);
    }
    // For a reader, too, the climb is given as 0 to 10, with the item's level named apart in the
    // heading and the rule about falling to 0 at the end.
    const TOddsRun Text =
        RunOdds("--plan NNHHHUUUUC --item-at 7 --to 10 --stone-price 200000", "ru_RU.UTF-8");
    ASSERT_EQ(Text.Status, 0) << Text.Err;
    EXPECT_EQ(Text.Out.rfind("Подъём 0 → 10, предмет на +7, цена миража 40 000, цена камня "
                             "200 000\n",
                             0),
              0u)
        << Text.Out;
    EXPECT_TRUE(Text.Out.ends_with("Провал без камня сбрасывает до 0, как в игре.\n"));
}
