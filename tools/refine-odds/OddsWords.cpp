/*
 * Gives the tables their shared Russian wording for modes, chances and the failure rule, worked
 * out from the arguments alone with no stored state.
 */
#include "tools/refine-odds/OddsWords.h"

#include "text/NumberText.h"

namespace {

constexpr std::string_view Words[] = {"без камней", "небесный камень", "подземный камень",
                                      "камень мироздания"};

} // namespace

std::string_view ModeWords(TRefineMode Mode) {
    return Words[Mode];
}

std::string ChanceText(double Chance, bool Rounded, bool Certain, char Separator) {
    if (Certain)
        return "100 %";
    const std::string Shown = ReadablePercent(Chance, Separator);
    // A text that opens with "> " is already a lower bound, so no second one is put before it.
    return Rounded && !Shown.starts_with("> ") ? "не меньше " + Shown : Shown;
}

std::string FailureRuleNote(int StartLevel) {
    if (StartLevel == MinLevel)
        return "Провал без камня сбрасывает до 0, как в игре.";
    return "Провал без камня сбрасывает до +" + std::to_string(StartLevel) +
           ", как прогоны главного окна.";
}
