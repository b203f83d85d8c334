#pragma once

#include "advice/Advice.h"
#include "tools/refine-odds/OddsFields.h"

#include <string>

// The keyed figures of refine-odds --advise, in both of its forms.
TOddsColumn AdviceColumn(const TAdvice& Advice, const TRefinePlan& CheapestPlan,
                         char DecimalSeparator);

// What the chances mean, in Russian.
std::string AdviceFooter(const TAdvice& Advice, int StartLevel, int EndLevel);
