/*
 * Passes the arguments on byte for byte; the streams need no switching here.
 */
#include "tools/common/CommandLine.h"

std::vector<std::string> Utf8Arguments(int Argc, char** Argv) {
    return std::vector<std::string>(Argv, Argv + Argc);
}

void UseBinaryStandardStreams() {}
