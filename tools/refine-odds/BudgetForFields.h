#pragma once

#include "advice/BudgetForChance.h"
#include "tools/refine-odds/OddsFields.h"

#include <optional>
#include <string>

// The keyed figures of refine-odds --budget-for, in both of its forms; with
// ItemAt, the level the game's rule reads the climb 0 -> E at.
TOddsColumn BudgetForColumn(const TBudgetForChance& Answer, std::optional<int> ItemAt,
                            char DecimalSeparator);

// What the budgets mean, in Russian, and what rounding did to them.
std::string BudgetForFooter(const TBudgetForChance& Answer, const std::string& ChanceShown);
