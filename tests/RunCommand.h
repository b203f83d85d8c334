#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// What a shell command printed on standard output, and how it ended.
struct TCommandResult {
    int Status = -1; // the exit status; -1 when it did not exit normally
    std::string Out;
};

inline TCommandResult RunCommand(const std::string& CommandLine) {
    TCommandResult Result;
    FILE* Pipe = popen(CommandLine.c_str(), "r");
    if (!Pipe)
        return Result;
    char Buffer[4096];
    while (std::size_t N = std::fread(Buffer, 1, sizeof Buffer, Pipe))
        Result.Out.append(Buffer, N);
    const int Raw = pclose(Pipe);
    Result.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
    return Result;
}
