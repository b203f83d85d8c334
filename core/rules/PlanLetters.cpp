/*
 * Converts plans to and from text, using a letter's position in one string as the mode's enum
 * value, so both directions agree.
 */
#include "rules/PlanLetters.h"

namespace {

constexpr std::string_view Letters = "NHUC"; // by TRefineMode

} // namespace

char ModeLetter(TRefineMode Mode) {
    return Letters[Mode];
}

std::string PlanLetters(const TRefinePlan& Plan) {
    std::string Text;
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        Text += ModeLetter(Plan.ModeAt(Target));
    return Text;
}

std::optional<TRefinePlan> PlanOfLetters(std::string_view Text, int StartLevel, int EndLevel) {
    // With the length matched here, every index below stays within the climb's targets.
    if (Text.size() != std::size_t(EndLevel - StartLevel))
        return std::nullopt;
    TRefinePlan Plan = TRefinePlan::Uniform(rmNoStones, StartLevel, EndLevel);
    for (std::size_t I = 0; I < Text.size(); ++I) {
        // The search is case-sensitive, so a lowercase letter gives no plan.
        const std::size_t Mode = Letters.find(Text[I]);
        if (Mode == std::string_view::npos)
            return std::nullopt;
        Plan.SetModeAt(StartLevel + 1 + int(I), TRefineMode(Mode));
    }
    return Plan;
}
