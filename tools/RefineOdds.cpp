// refine-odds: the exact odds of a climb, solved from the refining rules:
// mean, spread, quantiles and costs of its attempts, for one mode or all four.

#include "ClimbSeries.h"
#include "CommandLine.h"
#include "DecimalSeparator.h"
#include "NumberText.h"
#include "OddsFields.h"
#include "OddsOutput.h"
#include "OddsReport.h"
#include "ParseInt32.h"

#include <charconv>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Usage =
    "usage: refine-odds --mode none|heavenly|underground|creation|all --from S --to E\n"
    "                   [--price TEXT] [--within N] [--format text|tsv]\n"
    "                   [--simulate N [--seed X] [--threads K]]\n"
    "  0 <= S < E <= 12\n"
    "  --price TEXT  the mirage price, read as the program reads its price field\n"
    "                (decimal or $hex, 32 bits); default 40000\n"
    "  --within N    also the chance of reaching E within N attempts,\n"
    "                N a decimal number 0 .. 9223372036854775807\n"
    "  --format      text: a table to read (default); tsv: key<TAB>value lines for\n"
    "                scripts, one block per mode, reals with 15 significant digits\n"
    "The figures are solved exactly from the nominal chances of the rules,\n"
    "(table[t] + 1) / 100 and 2 / table[t]; the program's draws differ from them\n"
    "by less than 2^-32. A quantile Pq is the smallest number of attempts that\n"
    "reaches E with a chance of at least q.\n"
    "  --simulate N  also play N climbs (1 .. 100000000) of each mode and give\n"
    "                their mean and quantiles, taken the same way over the runs\n"
    "  --seed X      the series' seed, 0 .. 18446744073709551615; default from\n"
    "                the clock, printed either way: a seed gives the same runs\n"
    "                whatever the number of threads\n"
    "  --threads K   worker threads, 1 .. 1024; default one per processor core\n";

constexpr std::string_view Footer =
    "Точный расчёт по номинальным шансам правил. «Хватит с шансом q» — наименьшее\n"
    "число попыток, за которое подъём завершается с вероятностью не ниже q.";

enum TFormat { fmText, fmTsv };

struct TOptions {
    std::vector<TRefineMode> Modes;
    std::optional<int> From;
    std::optional<int> To;
    std::int32_t Price = 40000;
    std::optional<std::int64_t> Within;
    TFormat Format = fmText;
    std::optional<std::int64_t> Simulate;
    std::optional<std::uint64_t> Seed;
    std::optional<int> Threads;
    bool Help = false;
};

template <typename Number>
bool ParseNumber(std::string_view Text, Number& Value) {
    const char* End = Text.data() + Text.size();
    auto [Ptr, Error] = std::from_chars(Text.data(), End, Value);
    return Error == std::errc() && Ptr == End;
}

constexpr int MaxThreads = 1024;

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

// Reads one option's value into Options; the error message when it is wrong.
std::optional<std::string> ReadOption(std::string_view Name, std::string_view Value,
                                      TOptions& Options) {
    if (Name == "--mode") {
        const auto Modes = ParseModes(Value);
        if (!Modes)
            return "unknown mode " + Quoted(Value) +
                   "; use none, heavenly, underground, creation or all";
        Options.Modes = *Modes;
    } else if (Name == "--from" || Name == "--to") {
        int Level = 0;
        if (!ParseNumber(Value, Level) || Level < MinLevel || Level > MaxLevel)
            return std::string(Name) + " " + Quoted(Value) + " is not a level 0 .. 12";
        (Name == "--from" ? Options.From : Options.To) = Level;
    } else if (Name == "--price") {
        if (!TryParseInt32(Value, Options.Price))
            return std::string("--price: ").append(InvalidIntegerMessage(Value));
    } else if (Name == "--within") {
        std::int64_t Attempts = 0;
        if (!ParseNumber(Value, Attempts) || Attempts < 0)
            return "--within " + Quoted(Value) +
                   " is not a number of attempts 0 .. 9223372036854775807";
        Options.Within = Attempts;
    } else if (Name == "--simulate") {
        std::int64_t Runs = 0;
        if (!ParseNumber(Value, Runs) || Runs < 1 || Runs > TClimbSeries::MaxRuns)
            return "--simulate " + Quoted(Value) + " is not a number of runs 1 .. 100000000";
        Options.Simulate = Runs;
    } else if (Name == "--seed") {
        std::uint64_t Seed = 0;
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
        Options.Format = Value == "tsv" ? fmTsv : fmText;
    } else {
        return "unknown option " + Quoted(Name);
    }
    return std::nullopt;
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& Arguments,
                                        TOptions& Options) {
    for (std::size_t I = 1; I < Arguments.size(); ++I) {
        const std::string_view Name = Arguments[I];
        if (Name == "--help" || Name == "-h") {
            Options.Help = true;
            return std::nullopt;
        }
        if (I + 1 >= Arguments.size())
            return Name.starts_with("--") ? std::string(Name) + " needs a value"
                                          : "unknown option " + Quoted(Name);
        if (auto Error = ReadOption(Name, Arguments[++I], Options))
            return Error;
    }
    if (Options.Modes.empty() || !Options.From || !Options.To)
        return std::string("--mode, --from and --to are needed");
    if ((Options.Seed || Options.Threads) && !Options.Simulate)
        return std::string("--seed and --threads go with --simulate");
    if (!IsClimb(*Options.From, *Options.To))
        return "no climb from " + std::to_string(*Options.From) + " to " +
               std::to_string(*Options.To) + ": 0 <= S < E <= 12";
    return std::nullopt;
}

std::uint64_t SeedFromClock() {
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

std::string Title(const TOptions& Options) {
    return "Подъём " + std::to_string(*Options.From) + " → " + std::to_string(*Options.To) +
           ", цена миража " + GroupDigits(std::to_string(Options.Price));
}

// The table or the tsv lines of every mode asked for.
std::string Output(const TOptions& Options) {
    const char Separator = UserDecimalSeparator();
    const std::uint64_t Seed = Options.Seed ? *Options.Seed : SeedFromClock();
    std::vector<TOddsColumn> Columns;
    std::vector<std::string> Headings;
    for (TRefineMode Mode : Options.Modes) {
        const TClimbChain Climb{Mode, *Options.From, *Options.To};
        Columns.push_back(
            OddsColumn(MakeOddsReport(Climb, Options.Price, Options.Within), Separator));
        if (Options.Simulate) {
            TClimbSeries Series(
                {.Climb = Climb,
                 .Runs = *Options.Simulate,
                 .Seed = Seed,
                 .Threads = Options.Threads.value_or(TClimbSeries::DefaultThreads()),
                 .HistogramEdges = {}});
            AppendSeriesFields(Columns.back(), Series.Wait(), Seed, Separator);
        }
        Headings.emplace_back(ModeRule(Mode).Tag);
    }
    return Options.Format == fmTsv ? TsvText(Columns)
                                   : TableText(Title(Options), Headings, Columns, Footer);
}

} // namespace

int main(int Argc, char** Argv) {
    UseBinaryStandardStreams();
    // The user's locale, as the program runs under it: only the table's
    // decimal separator follows it, every number is written without its help.
    std::setlocale(LC_ALL, "");
    TOptions Options;
    if (const auto Error = ParseOptions(Utf8Arguments(Argc, Argv), Options)) {
        std::fprintf(stderr, "refine-odds: %s (see refine-odds --help)\n", Error->c_str());
        return 2;
    }
    std::string Out;
    try {
        Out = Options.Help ? std::string(Usage) : Output(Options);
    } catch (const std::exception& Failure) {
        // Threads or the memory for the runs' results refused.
        std::fprintf(stderr, "refine-odds: the series could not run: %s\n", Failure.what());
        return 1;
    }
    if (std::fwrite(Out.data(), 1, Out.size(), stdout) != Out.size() || std::fflush(stdout) != 0) {
        std::fputs("refine-odds: the output could not be written\n", stderr);
        return 1;
    }
    return 0;
}
