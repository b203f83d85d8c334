/*
 * Runs refine-trace as a separate process and checks its exit status and the text it prints, one
 * line for each host call. Most tests send an argument string through RunTrace, split the output
 * with Lines and then look at prefixes or fixed positions. Status 0 stands for a finished run, 1
 * for a price that can't be read and 2 for refused arguments. The expected attempts rest on the
 * sequence drawn from each fixed seed, so a change to the generator or to the order of draws
 * breaks them. The tests share no state and can run in any order.
 */
#include "tests/support/RunCommand.h"
#include "tests/support/StoneCostTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TResult = TCommandResult;

TResult RunTrace(const std::string& Arguments) {
    return RunCommand({REFINE_TRACE_PATH, ShellWords(Arguments), {}});
}

// Splits at line feeds and drops them. "a\nb\n" gives two lines and leaves Start at 4, the size of
// the text; "a\nb" leaves it at 2 of 3, which fails the check but still returns "a". Empty text
// gives an empty list and no failure, so callers that index the result check its size first.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Result;
    std::size_t Start = 0;
    for (std::size_t End; (End = Text.find('\n', Start)) != std::string::npos; Start = End + 1)
        Result.push_back(Text.substr(Start, End - Start));
    EXPECT_EQ(Start, Text.size()) << "output must end in a line feed";
    return Result;
}

} // namespace

TEST(RefineTrace, PrintsEveryHostCall) {
    const TResult Result = RunTrace("--mode creation --from 0 --to 1 --seed 0");
    EXPECT_EQ(Result.Status, 0);
    // The whole output is compared, so the order of calls is fixed as well: each summary line goes
    // to the upper log before the lower one, and both scrolls follow the last line. No --price is
    // given, and the single attempt is charged at 40000.
    EXPECT_EQ(
        Result.Out,
        "PumpEvents\n"
        "AppendUpper\t$0000FF01\tУсовершенствование прошло успешно!  +1\n"
        "ScrollUpper\n"
        "PumpEvents\n"
        "AppendUpper\t$00FFFFFF\t[камень мироздания] Попыток\\Миражей\\Камней: 1\n"
        "AppendLower\t[камень мироздания] Попыток\\Миражей\\Камней: 1\n"
        "AppendUpper\t$00FFFFFF\t[камень мироздания] Стоимость камней: 6.69 руб, Cтоимость "
        "миражей: 40000\n"
        "AppendLower\t[камень мироздания] Стоимость камней: 6.69 руб, Cтоимость миражей: 40000\n"
        "ScrollUpper\n"
        "ScrollLower\n");
}

TEST(RefineTrace, FailureLinesAndScrollsOfAPercentageMode) {
    // From seed 0 the draws below 100 are 0, 3, 86, ...: two successes, then a failure at +3.
    const std::vector<std::string> Out =
        Lines(RunTrace("--mode heavenly --from 0 --to 3 --seed 0 --price 1").Out);
    // Each attempt here takes three lines, an append, a scroll and a pump, so the attempts begin
    // at 0, 3 and 6. Nine lines are needed to reach Out[8].
    ASSERT_GE(Out.size(), 9u);
    EXPECT_EQ(Out[0], "AppendUpper\t$0000FF01\tУсовершенствование прошло успешно!  +1");
    EXPECT_EQ(Out[3], "AppendUpper\t$0000FF01\tУсовершенствование прошло успешно!  +2");
    EXPECT_EQ(
        Out[6],
        "AppendUpper\t$0000FBFB\tНе удалось усовершенствовать. Уровень совершенства упал до 0.");
    EXPECT_EQ(Out[7], "ScrollUpper");
    EXPECT_EQ(Out[8], "PumpEvents");
}

TEST(RefineTrace, PriceErrorReplacesTheSummary) {
    const TResult Result = RunTrace("--mode none --from 0 --to 1 --seed 0 --price abc --runs 2");
    EXPECT_EQ(Result.Status, 1);
    const std::vector<std::string> Out = Lines(Result.Out);
    int Errors = 0;
    for (const std::string& Line : Out) {
        EXPECT_EQ(Line.rfind("AppendLower", 0), std::string::npos);
        // The comparison adds 1 for a match and 0 otherwise. Two runs must give two errors, so the
        // first error doesn't stop the second run.
        Errors += Line == "Error\t''abc'' is not a valid integer value.";
    }
    EXPECT_EQ(Errors, 2);
}

// Windows hands a program's narrow arguments over in its ANSI code page.
TEST(RefineTrace, ReadsItsArgumentsAsUtf8) {
    // The single quotes are for ShellWords only; the doubled ones in the message come from the
    // tool, as the unquoted abc above shows.
    const TResult Result = RunTrace("--mode none --from 0 --to 1 --seed 0 --price 'цена'");
    EXPECT_EQ(Result.Status, 1);
    const std::vector<std::string> Out = Lines(Result.Out);
    // Calling back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(Out.empty());
    EXPECT_EQ(Out.back(), "Error\t''цена'' is not a valid integer value.");
}

TEST(RefineTrace, RunsContinueOneSequenceAndCancelCountsPerRun) {
    const std::string Two = RunTrace("--mode none --from 0 --to 2 --seed 0 --runs 2").Out;
    const std::string First = RunTrace("--mode none --from 0 --to 2 --seed 0").Out;
    // The output of two runs must begin with that of one run. The rest must differ from it, as it
    // would be the same text again if the second run started over from the seed.
    ASSERT_EQ(Two.rfind(First, 0), 0u);
    EXPECT_NE(Two.substr(First.size()), First);

    // Cancelled at the first pump of each run: one attempt line, then the summary.
    const std::vector<std::string> Cancelled = Lines(
        RunTrace("--mode underground --from 0 --to 12 --seed 77 --runs 3 --cancel-at-pump 1").Out);
    int Summaries = 0;
    for (const std::string& Line : Cancelled)
        Summaries += Line.rfind("AppendLower\t[подземный камень] Попыток", 0) == 0;
    // A run writes two lower lines, but only the first has "Попыток" after the mode, so three runs
    // count as three.
    EXPECT_EQ(Summaries, 3);
}

// The trace takes its locale from the environment, as the window does, so
// its summary is the one the window shows under that locale.
TEST(RefineTrace, StoneCostInTheUserLocale) {
    for (const TTestLocale& Locale : TestLocales) {
        // Fails the test instead of skipping it when a locale isn't installed, and leaves before
        // the remaining locales are tried.
        ASSERT_TRUE(LocaleInstalled(Locale.Name)) << MissingLocaleMessage(Locale.Name);
        // A new case must stay within those 1581 failing draws, or a success could end the climb
        // before the cancel does.
        for (const TStoneCostText& Case : StoneCostTexts) {
            // From seed 4 the climb 11 -> 12 fails its first 1581 draws, so the
            // cancel alone decides the number of attempts.
            const std::string Out =
                RunCommandInLocale(
                    {REFINE_TRACE_PATH,
                     ShellWords("--mode creation --from 11 --to 12 --seed 4 --price 1 "
                                "--cancel-at-pump " +
                                std::to_string(Case.Attempts - 1)),
                     {}},
                    Locale.Name)
                    .Out;
            std::vector<std::string> Lower;
            for (const std::string& Line : Lines(Out))
                if (Line.rfind("AppendLower\t", 0) == 0)
                    Lower.push_back(Line);
            // One count serves both lines, because at price 1 the second sum equals the attempts.
            // The cancel is set one pump lower: for 4 attempts it would be pump 3.
            const std::string Count = std::to_string(Case.Attempts);
            const std::vector<std::string> Want{
                "AppendLower\t[камень мироздания] Попыток\\Миражей\\Камней: " + Count,
                "AppendLower\t[камень мироздания] Стоимость камней: " +
                    std::string(Case.In(Locale)) + " руб, Cтоимость миражей: " + Count};
            EXPECT_EQ(Lower, Want) << Locale.Name;
        }
    }
}

TEST(RefineTrace, RefusesBadArguments) {
    // Between them the rows need --from and --to, a start from 0 up and below the target, a target
    // of at most 12, a known mode and option, at least one run and a seed that fits 32 unsigned
    // bits.
    const char* Bad[] = {
        "",
        "--mode none --from 0",
        "--mode none --from 5 --to 5",
        "--mode none --from 6 --to 5",
        "--mode none --from -1 --to 5",
        "--mode none --from 0 --to 13",
        "--mode stones --from 0 --to 1",
        "--mode none --from 0 --to 1 --seed 4294967296",
        "--mode none --from 0 --to 1 --seed -1",
        "--mode none --from 0 --to 1 --runs 0",
        "--mode none --from 0 --to 1 --bogus 1",
        "--mode none --from x --to 1",
    };
    for (const char* Arguments : Bad) {
        const TResult Result = RunTrace(Arguments);
        EXPECT_EQ(Result.Status, 2) << Arguments;
        // A refusal must come before any host call is printed, so standard output stays empty.
        EXPECT_TRUE(Result.Out.empty()) << Arguments;
    }
    // The largest seed accepted, 2^32 - 1, is one below the value refused in the list.
    EXPECT_EQ(RunTrace("--mode none --from 0 --to 1 --seed 4294967295").Status, 0);
}

TEST(RefineTrace, HelpGoesToStandardOutput) {
    // The last form lacks --from and --to, so help has to win over the check for required options.
    for (const char* Asked : {"--help", "-h", "--mode none --help"}) {
        SCOPED_TRACE(Asked);
        const TResult Result = RunTrace(Asked);
        EXPECT_EQ(Result.Status, 0);
        EXPECT_TRUE(Result.Out.starts_with(
            "usage: refine-trace --mode none|heavenly|underground|creation --from S --to E\n"))
            << Result.Out;
        EXPECT_EQ(Result.Err, "");
    }
    // An option that merely begins with --help is refused like any unknown one, and the usage text
    // then goes to standard error.
    const TResult Unknown = RunTrace("--helpful");
    EXPECT_EQ(Unknown.Status, 2);
    EXPECT_EQ(Unknown.Out, "");
    EXPECT_TRUE(Unknown.Err.starts_with("usage: refine-trace")) << Unknown.Err;
}
