#include "update/RunningProgram.h"

#include <system_error>

std::filesystem::path RunningProgramPath() {
    std::error_code Error;
    std::filesystem::path Self = std::filesystem::read_symlink("/proc/self/exe", Error);
    return Error ? std::filesystem::path() : Self;
}
