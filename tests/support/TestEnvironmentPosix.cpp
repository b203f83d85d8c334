/*
 * Reads and changes this process's environment through the C library; setenv's last argument, 1,
 * replaces a value that is already there.
 */
#include "tests/support/TestEnvironment.h"

#include <cstdlib>

std::optional<std::string> EnvironmentValue(const char* Name) {
    const char* Value = std::getenv(Name);
    return Value ? std::optional<std::string>(Value) : std::nullopt;
}

void SetEnvironmentValue(const char* Name, const std::string& Value) {
    setenv(Name, Value.c_str(), 1);
}

void UnsetEnvironmentValue(const char* Name) {
    unsetenv(Name);
}
