#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// A program to start, with its arguments and the environment variables
// that differ from this process's.
struct TCommand {
    std::string Program;
    std::vector<std::string> Arguments;
    std::vector<std::pair<std::string, std::string>> Environment;
};

// What a command printed on standard output and error, and how it ended.
struct TCommandResult {
    int Status = -1; // the exit status; -1 when it did not exit normally
    std::string Out;
    std::string Err;
};

// How long a command may run: a test whose command is still running then
// fails, naming it, rather than waiting for ever.
inline constexpr std::chrono::seconds CommandPatience{60};

// Runs Command to its end, with nothing on its standard input.
TCommandResult RunCommand(const TCommand& Command);

// Runs Command as it runs for a user whose locale is Locale: LC_ALL=Locale
// in its environment and, where the system keeps the number format per user
// (Windows), the user's decimal separator set to Locale's for its length.
TCommandResult RunCommandInLocale(TCommand Command, const char* Locale);

// The words of Text as a shell splits them: at blanks, except within single
// quotes, which keep everything between them as it is.
std::vector<std::string> ShellWords(const std::string& Text);
