/*
 * Rebuilds the arguments from the process's own wide command line, so characters outside the ANSI
 * code page survive, and turns off line feed translation.
 */
#include "tools/common/CommandLine.h"

#include "text/WideText.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

std::vector<std::string> Utf8Arguments(int Argc, char** Argv) {
    int Count = 0;
    LPWSTR* Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
    // Falls back to the narrow arguments, still in the ANSI code page.
    if (!Wide)
        return std::vector<std::string>(Argv, Argv + Argc);
    std::vector<std::string> Arguments;
    for (int I = 0; I < Count; ++I)
        Arguments.push_back(Utf8FromWide(Wide[I]));
    LocalFree(Wide);
    return Arguments;
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
