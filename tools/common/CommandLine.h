#pragma once

#include <string>
#include <vector>

// The command line's arguments in UTF-8, whatever the system's code page
// (Windows hands narrow arguments over in its ANSI code page).
std::vector<std::string> Utf8Arguments(int Argc, char** Argv);

// Standard output and error pass bytes through as written: no line feed
// becomes a carriage return and line feed, so the output is the same on
// every system.
void UseBinaryStandardStreams();
