/*
 * Turns a mode into its name by indexing one table and back by searching it, so the table's order
 * must follow TRefineMode's values.
 */
#include "tools/common/ModeNames.h"

namespace {

constexpr std::string_view ModeNames[] = {"none", "heavenly", "underground", "creation"};

} // namespace

std::string_view ModeName(TRefineMode Mode) {
    return ModeNames[Mode];
}

std::optional<TRefineMode> ModeOfName(std::string_view Name) {
    for (TRefineMode Mode : AllModes)
        if (Name == ModeName(Mode))
            return Mode;
    return std::nullopt;
}
