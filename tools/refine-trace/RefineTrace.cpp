// refine-trace: plays refining runs without a window and prints every call
// the run makes to its host, one tab-separated line each.

#include "base/Errors.h"
#include "run/DrawSource.h"
#include "run/RefineRun.h"
#include "text/ParseNumber.h"
#include "tools/common/CommandLine.h"
#include "tools/common/ModeNames.h"
#include "tools/refine-trace/PaneTraceHost.h"
#include "tools/refine-trace/TraceHost.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: refine-trace --mode none|heavenly|underground|creation --from S --to E\n"
    "                    [--price TEXT] [--seed N] [--runs K] [--cancel-at-pump N]\n"
    "                    [--save-upper PATH] [--save-lower PATH]\n"
    "  0 <= S < E <= 12\n";

// From and To start at -1, so leaving out --from or --to fails the range check that ends
// ParseOptions.
struct TOptions {
    bool Help = false;
    TRefineMode Mode = rmNoStones;
    bool HaveMode = false;
    std::int64_t From = -1;
    std::int64_t To = -1;
    std::string Price = "40000";
    std::optional<std::uint32_t> Seed;
    std::int64_t Runs = 1;
    std::int64_t CancelAtPump = -1;
    std::string SaveUpper; // the logs as RTF files, through real log panes
    std::string SaveLower;
};

// Reads name and value pairs, starting past the program's name; a repeated option overwrites the
// earlier one. --help returns true at once, with the mode and levels perhaps unset, so the caller
// must look at Help before using them.
bool ParseOptions(const std::vector<std::string>& Arguments, TOptions& Options) {
    for (std::size_t I = 1; I < Arguments.size(); ++I) {
        const std::string_view Name = Arguments[I];
        if (Name == "--help" || Name == "-h") {
            Options.Help = true;
            return true;
        }
        if (I + 1 >= Arguments.size())
            return false;
        const std::string_view Value = Arguments[++I];
        bool Ok = true;
        if (Name == "--mode") {
            const auto Mode = ModeOfName(Value);
            Ok = Mode.has_value();
            Options.Mode = Mode.value_or(rmNoStones);
            Options.HaveMode = Ok;
        } else if (Name == "--from") {
            Ok = ParseNumber(Value, Options.From);
        } else if (Name == "--to") {
            Ok = ParseNumber(Value, Options.To);
        } else if (Name == "--price") {
            Options.Price = Value;
        } else if (Name == "--seed") {
            std::uint32_t Seed = 0;
            Ok = ParseNumber(Value, Seed);
            Options.Seed = Seed;
        } else if (Name == "--runs") {
            Ok = ParseNumber(Value, Options.Runs) && Options.Runs >= 1;
        } else if (Name == "--save-upper") {
            Options.SaveUpper = Value;
            Ok = !Value.empty();
        } else if (Name == "--save-lower") {
            Options.SaveLower = Value;
            Ok = !Value.empty();
        } else if (Name == "--cancel-at-pump") {
            Ok = ParseNumber(Value, Options.CancelAtPump) && Options.CancelAtPump >= 0;
        } else {
            Ok = false;
        }
        if (!Ok)
            return false;
    }
    // With --from 3 --to 3 this is false, as a climb needs at least one level. The bounds also
    // make the narrowing of both levels to int in main lossless.
    return Options.HaveMode && Options.From >= MinLevel && Options.From < Options.To &&
           Options.To <= MaxLevel;
}

} // namespace

int main(int Argc, char** Argv) {
    UseBinaryStandardStreams();
    // The locale from the environment, as the program's window has it, so
    // that every line is the one the window would show.
    std::setlocale(LC_ALL, "");
    TOptions Options;
    if (!ParseOptions(Utf8Arguments(Argc, Argv), Options)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    // Output is buffered, so a failed write may show only in fflush; both results count.
    if (Options.Help)
        return std::fputs(Usage, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    if (Options.Seed)
        DrawSource().DrawSeed = *Options.Seed;
    else
        DrawSource().SeedFromClock();

    // Declared before the pane host, which keeps a reference to it, and so destroyed after it. Its
    // destructor writes out the lines still buffered.
    TTraceHost Trace(stdout, Options.Price, Options.CancelAtPump);
    int Status = 0;
    // Generic, because it takes either host. BeginRun goes to Trace in both cases, since the pane
    // host forwards its pump and cancel questions there. Without that reset, a cancel at pump 5 of
    // the first run would still stand when the second began.
    auto RunAll = [&](auto& Host) {
        for (std::int64_t Run = 0; Run < Options.Runs; ++Run) {
            Trace.BeginRun();
            try {
                TRefineRun::Execute(Options.Mode, int(Options.From), int(Options.To), Host);
            } catch (const EConvertError& Error) {
                // The error ends only its own run: it becomes a line of the trace, the next run
                // still starts, and the exit status stays 1.
                Trace.WriteError(Error.what());
                Status = 1;
            }
        }
    };
    if (Options.SaveUpper.empty() && Options.SaveLower.empty()) {
        RunAll(Trace);
        return Status;
    }
    TPaneTraceHost Host(Trace, Argv[0]);
    RunAll(Host);
    try {
        Host.SaveLogs(Options.SaveUpper, Options.SaveLower);
    } catch (const EFileError& Error) {
        // Goes to stderr, so that stdout holds nothing but the trace.
        std::fprintf(stderr, "refine-trace: %s\n", WithFullStop(Error.what()).c_str());
        Status = 1;
    }
    return Status;
}
