#pragma once

#include <optional>
#include <string>

// The process environment, for tests that set what a child process or a
// library reads from it.
std::optional<std::string> EnvironmentValue(const char* Name);
void SetEnvironmentValue(const char* Name, const std::string& Value);
void UnsetEnvironmentValue(const char* Name);
