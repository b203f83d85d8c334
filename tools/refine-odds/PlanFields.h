#pragma once

#include "plans/PlanFrontier.h"
#include "plans/PlanReport.h"
#include "tools/refine-odds/OddsFields.h"

// The fields of a plan's report for refine-odds, in both of its forms.
TOddsColumn PlanColumn(const TPlanReport& Report, char DecimalSeparator);

// One row of the frontier; the table sets the rows one under another.
TOddsColumn FrontierColumn(const TFrontierRow& Row, char DecimalSeparator);
