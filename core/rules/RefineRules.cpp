/*
 * Holds the fixed data behind the four modes: chance tables, logged texts and the rule that ties
 * them together for each mode. Callers fetch a rule by mode and pass it to the header's inline
 * helpers, which read the table by target level and pick the failure text. The texts are views of
 * string literals, so copies in the rules and in the list of attempt texts point at the same
 * characters.
 */
#include "rules/RefineRules.h"

// Two blanks before the plus sign and none after it.
constexpr std::string_view SuccessTexts[MaxLevel] = {
    "Усовершенствование прошло успешно!  +1",  "Усовершенствование прошло успешно!  +2",
    "Усовершенствование прошло успешно!  +3",  "Усовершенствование прошло успешно!  +4",
    "Усовершенствование прошло успешно!  +5",  "Усовершенствование прошло успешно!  +6",
    "Усовершенствование прошло успешно!  +7",  "Усовершенствование прошло успешно!  +8",
    "Усовершенствование прошло успешно!  +9",  "Усовершенствование прошло успешно!  +10",
    "Усовершенствование прошло успешно!  +11", "Усовершенствование прошло успешно!  +12",
};

namespace {

// The chance tables, one entry per target level 1 .. 12.
constexpr TChanceTable CreationRanges = {3, 4, 10, 25, 60, 130, 215, 405, 750, 1370, 2525, 4645};
// A draw succeeds when it is at most the entry, so 50 accepts 0 to 50, which is 51 of the 100
// values, and the last entry, 5, accepts six.
constexpr TChanceTable NoStonesPercent = {50, 30, 30, 30, 30, 30, 30, 30, 25, 20, 11, 5};
constexpr TChanceTable HeavenlyPercent = {65, 45, 45, 45, 45, 45, 45, 45, 40, 35, 27, 20};
// Each entry is 4 above the one without stones, except at target 11, where it is 5 above (16
// against 11).
constexpr TChanceTable UndergroundPercent = {54, 34, 34, 34, 34, 34, 34, 34, 29, 24, 16, 9};

// Two blanks after the first full stop and no closing one: the game's own wording.
constexpr std::string_view UnchangedAtFirstLevel =
    "Не удалось усовершенствовать.  Уровень совершенства не изменился";
// Used from target 2 on by both modes that restart; the wording is the same whatever the start
// level.
constexpr std::string_view DroppedToZero =
    "Не удалось усовершенствовать. Уровень совершенства упал до 0.";
// FailureText looks only at the target level, so this is also the text for the first target of a
// climb starting above 0, where a step back stays put.
constexpr std::string_view DroppedByOne =
    "Не удалось усовершенствовать. Уровень совершенства снижен на 1.";
// Serves the creation stone at every target, the first included.
constexpr std::string_view Unchanged =
    "Не удалось усовершенствовать. Уровень совершенства не изменился.";

// "Cтоимость миражей" begins with a Latin C, "Стоимость камней" with a
// Cyrillic Es; both are kept exactly so.
const TModeRule Rules[] = {
    {NoStonesPercent, drPercentAtMost, frRestart, DroppedToZero, UnchangedAtFirstLevel,
     "[без камней]",
     "[без камней] Попыток\\Миражей\\Камней: ", "[без камней] Cтоимость миражей: ", false},
    {HeavenlyPercent, drPercentAtMost, frRestart, DroppedToZero, UnchangedAtFirstLevel,
     "[небесный камень]",
     "[небесный камень] Попыток\\Миражей\\Камней: ", "[небесный камень] Стоимость камней: ", true},
    {UndergroundPercent, drPercentAtMost, frStepBack, DroppedByOne, UnchangedAtFirstLevel,
     "[подземный камень]", "[подземный камень] Попыток\\Миражей\\Камней: ",
     "[подземный камень] Стоимость камней: ", true},
    {CreationRanges, drBelowTwoOfRange, frStay, Unchanged, Unchanged, "[камень мироздания]",
     "[камень мироздания] Попыток\\Миражей\\Камней: ", "[камень мироздания] Стоимость камней: ",
     true},
};

constexpr std::string_view AllAttemptTexts[] = {
    UnchangedAtFirstLevel, DroppedToZero,   DroppedByOne,     Unchanged,
    SuccessTexts[0],       SuccessTexts[1], SuccessTexts[2],  SuccessTexts[3],
    SuccessTexts[4],       SuccessTexts[5], SuccessTexts[6],  SuccessTexts[7],
    SuccessTexts[8],       SuccessTexts[9], SuccessTexts[10], SuccessTexts[11],
};

} // namespace

// Indexes by the enum's value, so the rows of Rules must keep the order of TRefineMode.
const TModeRule& ModeRule(TRefineMode Mode) {
    return Rules[Mode];
}

// The span views a static array, so it stays valid after the call.
std::span<const std::string_view> AttemptTexts() {
    return AllAttemptTexts;
}
