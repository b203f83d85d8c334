/*
 * Asks stat, which follows links; a failed call gives nullopt, not false.
 */
#include "tests/support/FileModes.h"

#include <sys/stat.h>

std::optional<bool> MarkedExecutable(const std::filesystem::path& Path) {
    struct stat Status {};
    if (stat(Path.c_str(), &Status) != 0)
        return std::nullopt;
    return (Status.st_mode & 0111) != 0;
}
