#pragma once

#include <filesystem>

// The running program's own executable file; empty where the system does
// not tell.
std::filesystem::path RunningProgramPath();
