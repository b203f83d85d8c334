#pragma once

#include "rules/RefineRules.h"

#include <string>
#include <string_view>

// The words the tool's Russian tables share.

// A mode as a sentence names it: "без камней", "небесный камень" ...
std::string_view ModeWords(TRefineMode Mode);

// A chance as people read it. A chance within a budget is a certainty only
// where the attempts cost nothing (Certain); a computed one that rounds to 1
// is less than that, and says so. One found with rounded prices is at least
// so much ("> 99,99 %" says that already).
std::string ChanceText(double Chance, bool Rounded, bool Certain, char DecimalSeparator);

// Where a failure without a stone sends the item: to 0 as in the game, or
// for a climb from S > 0 to +S, as the main window's runs do.
std::string FailureRuleNote(int StartLevel);
