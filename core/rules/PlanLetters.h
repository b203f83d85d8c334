#pragma once

#include "rules/RefinePlan.h"

#include <optional>
#include <string>
#include <string_view>

// A plan written as one letter a target level, S+1 .. E in order: N for no
// stones, H for the heavenly stone, U for the underground stone, C for the
// stone of creation ("NNHHH" for 5 -> 10).
char ModeLetter(TRefineMode Mode);
std::string PlanLetters(const TRefinePlan& Plan);

// The plan of the climb S -> E that Letters spell; none unless they are
// E - S of the four capitals.
std::optional<TRefinePlan> PlanOfLetters(std::string_view Letters, int StartLevel, int EndLevel);
