/*
 * Answers nullopt for each path without looking at the file.
 */
#include "tests/support/FileModes.h"

std::optional<bool> MarkedExecutable(const std::filesystem::path&) {
    return std::nullopt;
}
