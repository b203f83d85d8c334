/*
 * Runs the refine-odds program as a separate process and checks its standard output, its standard
 * error and the status it ends with. RunOdds starts it under a chosen locale, and Split, RowValues
 * and TsvPairs cut its text into values the tests can compare. The expected figures come from
 * TClimbMoments, TClimbDistribution and TClimbSeries, called inside the test's own process, or are
 * worked out by hand from the chance of a single step. The tsv tests pin keys, order and number
 * format for scripts, while the table tests look at headings, digit grouping, decimal signs and
 * column width.
 */
#include "ClimbDistribution.h"
#include "ClimbMoments.h"
#include "ClimbSeries.h"
#include "OddsReport.h"
#include "RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Status starts at -1, a value no test here accepts, so a result that was never filled cannot pass
// for a success. RunOdds fills the members by position, so their order matters.
struct TOddsRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the tool with Arguments (shell words) under LC_ALL=Locale.
TOddsRun RunOdds(const std::string& Arguments, const std::string& Locale = "C") {
    const TCommandResult Result =
        RunCommandInLocale({REFINE_ODDS_PATH, ShellWords(Arguments), {}}, Locale.c_str());
    return {Result.Status, Result.Out, Result.Err};
}

// N separators give N + 1 parts, and empty parts are kept: an empty text yields one empty part, so
// the result is never empty. Separator must not be empty, because find would then match at Start
// for ever and the loop would not end.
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
    // The first matching line wins, so a label that occurs in several sections needs the text cut
    // down to the right section first. The two spaces demanded after the label keep a label from
    // matching a longer one that merely begins with it.
    for (const std::string& Line : Split(Table, "\n"))
        if (Line.rfind("  " + Label + "  ", 0) == 0) {
            std::vector<std::string> Values;
            // Takes off the indent and the label but leaves the gap after them. The first pass of
            // the loop therefore finds a gap at 0, stores nothing and moves on to the first
            // figure.
            const std::string Rest = Line.substr(Label.size() + 2);
            for (std::size_t Start = 0; Start < Rest.size();) {
                // Only two spaces in a row end a value, so the single spaces inside "2 322,50" or
                // "46,1385 %" stay part of it.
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
    // A missing row gives an empty list, which the callers' comparisons with four figures then
    // report.
    return {};
}

// Empty text does not count as digits. The two checks below rely on this to turn down a lone "-",
// "5." and ".5".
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
    // Splits at the first point only, so "1.2.3" fails on its second half "2.3". Exponents,
    // grouping blanks and a decimal comma fail as well, which is how a locale leaking into the tsv
    // output would show.
    const std::size_t Point = Text.find('.');
    return Point == std::string_view::npos
               ? IsInteger(Text)
               : IsInteger(Text.substr(0, Point)) && IsDigits(Text.substr(Point + 1));
}

// Counts the characters of UTF-8 text by skipping continuation bytes, whose top two bits are 10.
// The three-byte "→" thus counts once. The mask also makes the result the same whether char is
// signed or not.
std::size_t Letters(const std::string& Text) {
    std::size_t Count = 0;
    for (char C : Text)
        Count += (C & 0xC0) != 0x80;
    return Count;
}

// The order is part of the expectation, since the test compares whole lists. The stone cost, which
// one mode lacks, and the two keys of --within are appended there.
const std::vector<std::string> KeysWithoutStones = {"mode",
                                                    "from",
                                                    "to",
                                                    "price",
                                                    "mean",
                                                    "sd",
                                                    "p10",
                                                    "p25",
                                                    "p50",
                                                    "p75",
                                                    "p90",
                                                    "p95",
                                                    "p99",
                                                    "p99.9",
                                                    "mean_mirage_cost",
                                                    "p50_mirage_cost",
                                                    "p90_mirage_cost",
                                                    "p99_mirage_cost"};

} // namespace

TEST(RefineOdds, TsvGivesEveryModesKeysInOrderWithTheSolvedValues) {
    const TOddsRun Run = RunOdds("--mode all --from 0 --to 12 --within 1000 --format tsv");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    ASSERT_TRUE(Run.Out.ends_with("\n"));
    // The last newline goes first; otherwise the final block would end in an empty line, which
    // splits into one part instead of two and fails below.
    const std::vector<std::string> Blocks = Split(Run.Out.substr(0, Run.Out.size() - 1), "\n\n");
    ASSERT_EQ(Blocks.size(), 4u);
    // Indexed by the numeric value of TRefineMode, as the loop casts Mode to that type, so the
    // names must stand in the enumeration's order.
    const char* Names[] = {"none", "heavenly", "underground", "creation"};
    for (int Mode = 0; Mode < 4; ++Mode) {
        SCOPED_TRACE(Names[Mode]);
        std::vector<std::string> Keys;
        std::map<std::string, std::string> Values;
        for (const std::string& Line : Split(Blocks[std::size_t(Mode)], "\n")) {
            const std::vector<std::string> Parts = Split(Line, "\t");
            ASSERT_EQ(Parts.size(), 2u) << Line;
            Keys.push_back(Parts[0]);
            Values[Parts[0]] = Parts[1];
            if (Parts[0] != "mode") {
                EXPECT_TRUE(IsPlainReal(Parts[1])) << Line;
            }
        }
        // Comparing the list, and not just the map, catches keys that are missing, extra, repeated
        // or out of order; the map alone would hide a repeated key.
        std::vector<std::string> Expected = KeysWithoutStones;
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
        EXPECT_EQ(Values["price"], "40000");
        // Dividing turns this into a relative error, so one bound serves means of very different
        // size. At 1e-14 the program has to print nearly all the digits a double holds; six
        // significant digits would not do.
        EXPECT_NEAR(std::stod(Values["mean"]) / double(Moments.Mean()), 1, 1e-14);
        EXPECT_NEAR(std::stod(Values["sd"]) / double(Moments.StandardDeviation()), 1, 1e-14);
        for (const TQuantileLevel& Level : QuantileLevels) {
            EXPECT_TRUE(IsInteger(Values[std::string(Level.Name)]));
            // Compared as text, since attempts are whole numbers and must appear without a point,
            // an exponent or rounding.
            EXPECT_EQ(Values[std::string(Level.Name)],
                      std::to_string(Distribution.AttemptsForChance(Level.Level)));
        }
        // No --price was given, so the cost uses the default of 40000 checked above. The product
        // needs 64 bits: without stones the mean alone is about 31.5 million attempts, which makes
        // over 10^12.
        EXPECT_EQ(Values["p90_mirage_cost"], std::to_string(std::stoll(Values["p90"]) * 40000));
        EXPECT_NEAR(std::stod(Values["mean_mirage_cost"]) / double(Moments.Mean() * 40000), 1,
                    1e-14);
        // Stones cost 6.69 roubles an attempt, so the mean cost is the mean number of attempts
        // times that. The mode without stones has no such key.
        if (Mode != rmNoStones) {
            EXPECT_NEAR(std::stod(Values["mean_stone_cost_rub"]) / double(Moments.Mean() * 6.69L),
                        1, 1e-14);
        }
        EXPECT_EQ(Values["within"], "1000");
        // The tolerance scales with the chance itself, because 1000 attempts are very few for some
        // of these climbs and a fixed bound would say little about a small chance.
        EXPECT_NEAR(std::stod(Values["chance_within"]), Distribution.ChanceWithin(1000),
                    Distribution.ChanceWithin(1000) * 1e-14);
    }
    // Scripts get the same bytes whatever the locale.
    EXPECT_EQ(RunOdds("--mode all --from 0 --to 12 --within 1000 --format tsv", "ru_RU.UTF-8").Out,
              Run.Out);
}

TEST(RefineOdds, TsvReadsThePriceAsTheProgramDoes) {
    // The dollar sign marks a hexadecimal price: $FF is 255, and the output gives it in decimal.
    // The single quotes keep the value one literal word.
    const TOddsRun Hex = RunOdds("--mode creation --from 3 --to 4 --price '$FF' --format tsv");
    ASSERT_EQ(Hex.Status, 0);
    EXPECT_NE(Hex.Out.find("price\t255\n"), std::string::npos);
    // A leading blank and a minus sign are both accepted, whereas the trailing blank in '5 ' is
    // refused in the list of bad arguments further down. A negative price carries through to
    // negative costs.
    const TOddsRun Negative = RunOdds("--mode none --from 0 --to 1 --price ' -3' --format tsv");
    ASSERT_EQ(Negative.Status, 0);
    EXPECT_NE(Negative.Out.find("price\t-3\n"), std::string::npos);
    // P50 of a 51 % step is one attempt.
    EXPECT_NE(Negative.Out.find("p50_mirage_cost\t-3\n"), std::string::npos);

    // Two levels need at least two successes, so one attempt can never be enough and the chance
    // must print as a bare 0. At the other end, the largest signed 64-bit count must be accepted
    // and give a bare 1.
    const TOddsRun Edges = RunOdds("--mode heavenly --from 0 --to 2 --within 1 --format tsv");
    EXPECT_NE(Edges.Out.find("chance_within\t0\n"), std::string::npos);
    const TOddsRun Far =
        RunOdds("--mode heavenly --from 0 --to 2 --within 9223372036854775807 --format tsv");
    EXPECT_NE(Far.Out.find("chance_within\t1\n"), std::string::npos);
}

// One step from 11 to 12 in every mode: the figures follow from one chance each.
TEST(RefineOdds, TextTableSetsTheModesSideBySide) {
    const TOddsRun Run =
        RunOdds("--mode all --from 11 --to 12 --price 1000000 --within 10", "ru_RU.UTF-8");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Run.Out.rfind("Подъём 11 → 12, цена миража 1 000 000\n", 0), 0u);
    EXPECT_NE(Run.Out.find("[без камней]  [небесный камень]  [подземный камень]  "
                           "[камень мироздания]\n"),
              std::string::npos);
    // The mean of a single step is 1 / p: 100/6, 100/21, 100/10 and 4645/2. The Russian locale
    // supplies the decimal comma and the grouping blank.
    EXPECT_EQ(RowValues(Run.Out, "в среднем"),
              (std::vector<std::string>{"16,67", "4,76", "10,00", "2 322,50"}));
    // P50 = ceil(log 0.5 / log(1 - p)) for p = 0.06, 0.21, 0.1 and 2/4645.
    EXPECT_EQ(RowValues(Run.Out, "хватит с шансом 50 %"),
              (std::vector<std::string>{"12", "3", "7", "1 610"}));
    // The label follows the locale too: its 99,9 has a comma, so a point there would leave the row
    // unfound and the list empty.
    EXPECT_EQ(RowValues(Run.Out, "хватит с шансом 99,9 %").size(), 4u);
    // 1 - 0.94^10, 1 - 0.79^10, 1 - 0.9^10, as percentages.
    const std::vector<std::string> Within = RowValues(Run.Out, "шанс уложиться");
    ASSERT_EQ(Within.size(), 4u);
    EXPECT_EQ(Within[0], "46,1385 %");
    EXPECT_EQ(Within[1], "90,5317 %");
    EXPECT_EQ(Within[2], "65,1322 %");

    // Every row of figures ends in the same column.
    const std::vector<std::string> Lines = Split(Run.Out, "\n");
    // Zero means no row has been seen yet; the first indented line sets the width for all the
    // others. The width is counted in characters, because Cyrillic letters and the dash take
    // several bytes each and would upset a byte count.
    std::size_t Width = 0;
    int Rows = 0;
    for (const std::string& Line : Lines)
        if (Line.rfind("  ", 0) == 0) {
            Width = Width ? Width : Letters(Line);
            EXPECT_EQ(Letters(Line), Width) << Line;
            ++Rows;
        }
    // Makes sure the loop above really compared rows; with no indented lines it would have passed
    // without checking a thing.
    EXPECT_GT(Rows, 30);
    // A climb without stones has no stone cost; the others 6.69 a try.
    const std::size_t Stones = Run.Out.find("\nСтоимость камней, руб\n");
    ASSERT_NE(Stones, std::string::npos);
    const std::vector<std::string> StoneMeans = RowValues(Run.Out.substr(Stones), "в среднем");
    ASSERT_EQ(StoneMeans.size(), 4u);
    EXPECT_EQ(StoneMeans[0], "—");
    EXPECT_EQ(StoneMeans[1], "31,86");
    EXPECT_EQ(StoneMeans[2], "66,90");
    // The exact product is 15537.525, halfway between two printed values, so the last digit hangs
    // on rounding and is left out of the check.
    EXPECT_TRUE(StoneMeans[3].starts_with("15 537,5")) << StoneMeans[3]; // 2322.5 x 6.69

    // RunOdds uses the C locale by default, so the same mean of 100/21 now has a decimal point.
    const TOddsRun Plain = RunOdds("--mode heavenly --from 11 --to 12");
    EXPECT_EQ(RowValues(Plain.Out, "в среднем")[0], "4.76");
}

TEST(RefineOdds, HelpGoesToStandardOutput) {
    const TOddsRun Run = RunOdds("--help");
    EXPECT_EQ(Run.Status, 0);
    EXPECT_EQ(Run.Out.rfind("usage: refine-odds --mode none|heavenly|underground|creation|all", 0),
              0u);
    EXPECT_EQ(Run.Err, "");
}

// Windows hands a program's narrow arguments over in its ANSI code page.
TEST(RefineOdds, ReadsItsArgumentsAsUtf8) {
    // The message quotes the value it was given, so a wrongly decoded argument would show up as
    // different bytes here.
    const TOddsRun Run = RunOdds("--mode none --from 0 --to 1 --price 'цена'");
    EXPECT_EQ(Run.Status, 2);
    EXPECT_EQ(Run.Err, "refine-odds: --price: ''цена'' is not a valid integer value (see "
                       "refine-odds --help)\n");
}

TEST(RefineOdds, BadArgumentsGiveOneLineAndStatusTwo) {
    // The cases run from missing options through bad ranges and malformed numbers to values just
    // past a limit. 2147483648, 9223372036854775808 and 18446744073709551616 are each one more
    // than the signed 32-bit, signed 64-bit and unsigned 64-bit maximum. --seed and --threads are
    // refused without --simulate.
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
    };
    for (const char* Arguments : Bad) {
        SCOPED_TRACE(Arguments);
        const TOddsRun Run = RunOdds(Arguments);
        EXPECT_EQ(Run.Status, 2);
        // Nothing may reach standard output on an error, so that a script never takes a partial
        // result for figures.
        EXPECT_EQ(Run.Out, "");
        EXPECT_TRUE(Run.Err.starts_with("refine-odds: ")) << Run.Err;
        // One newline in all, together with the check that the text ends in one, means exactly one
        // line.
        EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << Run.Err;
        EXPECT_TRUE(Run.Err.ends_with("\n"));
    }
}

namespace {

// Key and value of every line of one tsv block.
std::vector<std::pair<std::string, std::string>> TsvPairs(const std::string& Block) {
    std::vector<std::pair<std::string, std::string>> Pairs;
    for (const std::string& Line : Split(Block, "\n")) {
        // Skipping empty lines lets callers pass the program's whole output, final newline
        // included, as well as a single block.
        if (Line.empty())
            continue;
        const std::vector<std::string> Parts = Split(Line, "\t");
        // An ASSERT would not compile here, because it returns without a value. Going on is
        // harmless: Split gives at least one part, so front and back exist even for a malformed
        // line.
        EXPECT_EQ(Parts.size(), 2u) << Line;
        Pairs.emplace_back(Parts.front(), Parts.back());
    }
    return Pairs;
}

const std::vector<std::string> SeriesKeys = {"sim_runs", "sim_seed", "sim_p50"};

} // namespace

TEST(RefineOdds, SimulateAddsTheSeriesKeysAfterTheExactOnesForEveryMode) {
    const TOddsRun Run =
        RunOdds("--mode all --from 0 --to 7 --within 500 --format tsv --simulate 4000 --seed 99");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const std::vector<std::string> Blocks = Split(Run.Out.substr(0, Run.Out.size() - 1), "\n\n");
    ASSERT_EQ(Blocks.size(), 4u);
    for (int Mode = 0; Mode < 4; ++Mode) {
        SCOPED_TRACE(Mode);
        const auto Pairs = TsvPairs(Blocks[std::size_t(Mode)]);
        std::vector<std::string> Keys;
        std::map<std::string, std::string> Values;
        for (const auto& [Key, Value] : Pairs) {
            Keys.push_back(Key);
            Values[Key] = Value;
        }
        // Guards the iterator arithmetic on the next line, which would step before the beginning
        // of a shorter list.
        ASSERT_GE(Keys.size(), 7u);
        const std::vector<std::string> Tail(Keys.end() - 7, Keys.end());
        EXPECT_EQ(Tail, (std::vector<std::string>{"sim_runs", "sim_seed", "sim_mean", "sim_p50",
                                                  "sim_p90", "sim_p99", "sim_attempts_per_s"}));
        EXPECT_EQ(Keys[Keys.size() - 8], "chance_within");
        EXPECT_EQ(Values["sim_runs"], "4000");
        EXPECT_EQ(Values["sim_seed"], "99");
        // The speed differs from one execution to the next, so it can only be required to be
        // positive.
        EXPECT_GT(std::stod(Values["sim_attempts_per_s"]), 0);

        // The very figures the series engine gives for that seed.
        const TClimbChain Climb{TRefineMode(Mode), 0, 7};
        TClimbSeries Series({Climb, 4000, 99, 3, {}});
        const TSeriesResult& Result = Series.Wait();
        // The mean is compared with a relative tolerance because it passes through decimal text;
        // the percentiles are whole attempts and have to match exactly.
        EXPECT_NEAR(std::stod(Values["sim_mean"]), double(Result.Mean), 1e-9 * double(Result.Mean));
        EXPECT_EQ(Values["sim_p50"], std::to_string(Result.P50));
        EXPECT_EQ(Values["sim_p90"], std::to_string(Result.P90));
        EXPECT_EQ(Values["sim_p99"], std::to_string(Result.P99));
    }
}

TEST(RefineOdds, ASeedGivesTheSameSeriesWhateverTheThreadsAndTheClockSeedIsPrinted) {
    // Keeps only what the seed decides: the speed is dropped because it depends on timing. The
    // semicolon closes each value, so a search for "sim_seed=123;" cannot match 1234.
    auto SeriesPart = [](const std::string& Out) {
        std::string Kept;
        for (const auto& [Key, Value] : TsvPairs(Out))
            if (Key.starts_with("sim_") && Key != "sim_attempts_per_s")
                Kept += Key + "=" + Value + ";";
        return Kept;
    };
    const std::string Base = "--mode heavenly --from 0 --to 9 --format tsv --simulate 3000";
    const std::string One = SeriesPart(RunOdds(Base + " --seed 123 --threads 1").Out);
    // Also proves that the first run produced something. If it had failed, One would be empty and
    // the equalities below could hold between empty strings.
    EXPECT_NE(One.find("sim_seed=123;"), std::string::npos) << One;
    EXPECT_EQ(SeriesPart(RunOdds(Base + " --seed 123 --threads 7").Out), One);
    // Without --threads the program picks the number itself, and that choice must not alter the
    // series either.
    EXPECT_EQ(SeriesPart(RunOdds(Base + " --seed 123").Out), One);
    EXPECT_NE(SeriesPart(RunOdds(Base + " --seed 124").Out), One);

    // Without --seed the seed comes from the clock; given back, it replays
    // the series.
    const TOddsRun Clocked = RunOdds(Base);
    ASSERT_EQ(Clocked.Status, 0) << Clocked.Err;
    std::string Seed;
    for (const auto& [Key, Value] : TsvPairs(Clocked.Out))
        if (Key == "sim_seed")
            Seed = Value;
    // Rejects an empty Seed as well, so a missing sim_seed key stops the test before the text goes
    // into the next command line.
    ASSERT_TRUE(IsDigits(Seed)) << Seed;
    EXPECT_EQ(SeriesPart(RunOdds(Base + " --seed " + Seed + " --threads 2").Out),
              SeriesPart(Clocked.Out));
}

TEST(RefineOdds, TheTableShowsTheSeriesBesideTheExactFigures) {
    const TOddsRun Run =
        RunOdds("--mode all --from 0 --to 6 --simulate 2000 --seed 5", "ru_RU.UTF-8");
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_NE(Run.Out.find("\nСерия прогонов\n"), std::string::npos) << Run.Out;
    EXPECT_EQ(RowValues(Run.Out, "прогонов"),
              (std::vector<std::string>{"2 000", "2 000", "2 000", "2 000"}));
    EXPECT_EQ(RowValues(Run.Out, "зерно"), (std::vector<std::string>{"5", "5", "5", "5"}));
    // These means come from random runs, so the check below is on their form and not on their
    // value.
    const std::vector<std::string> Means = RowValues(Run.Out, "попыток в среднем");
    ASSERT_EQ(Means.size(), 4u);
    // About 1 190 attempts: grouped, with the Russian decimal comma.
    ASSERT_EQ(Means[0].size(), 8u) << Means[0];
    // The size check above makes these positions valid: "1 190,25" is 1 + 1 + 3 + 1 + 2 = 8 bytes,
    // which puts the comma at index 5 and the decimals at 6 and 7.
    EXPECT_TRUE(Means[0].starts_with("1 ") && Means[0][5] == ',') << Means[0];
    EXPECT_TRUE(IsDigits(Means[0].substr(2, 3)) && IsDigits(Means[0].substr(6))) << Means[0];
}
