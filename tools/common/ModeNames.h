#pragma once

#include "rules/RefineRules.h"

#include <optional>
#include <string_view>

// The command-line name of Mode: none, heavenly, underground, creation.
std::string_view ModeName(TRefineMode Mode);
// The mode of a command-line name; none for an unknown name.
std::optional<TRefineMode> ModeOfName(std::string_view Name);
