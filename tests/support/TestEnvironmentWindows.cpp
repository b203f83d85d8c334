#include "tests/support/TestEnvironment.h"

#include <cstdlib>

// _putenv_s changes the C library's copy and the process's own, which child
// processes and libraries that ask Windows see.
std::optional<std::string> EnvironmentValue(const char* Name) {
    const char* Value = std::getenv(Name);
    return Value ? std::optional<std::string>(Value) : std::nullopt;
}

void SetEnvironmentValue(const char* Name, const std::string& Value) {
    _putenv_s(Name, Value.c_str());
}

void UnsetEnvironmentValue(const char* Name) {
    _putenv_s(Name, "");
}
