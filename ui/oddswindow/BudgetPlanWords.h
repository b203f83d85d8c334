#pragma once

#include "budget/BudgetPlan.h"
#include "ui/oddswindow/BudgetBands.h"

#include <QString>

#include <cstdint>
#include <vector>

// The first step of a budget plan in words, as the player meets it: which
// stone to take at the attempt from the item's level as the money runs down,
// "при +0 → +1: подземный камень, пока денег больше 7 279 999, затем
// небесный камень, пока больше 5 199 999, затем без камней". A level whose
// stone changes often names the first changes and counts the rest, which the
// map shows.
QString StartLevelWords(const TBudgetPlan& Plan);

// The same, where the modes are all but equal in stretches of the money:
// Columns are what the plan advises at the item's attempt at each of Money
// (ascending, the map's columns). A stretch all but equal beside one of a
// mode it holds counts as that mode's; any other is named as one ("затем
// почти одинаково: небесный камень или без камней, пока больше …"). Without
// such a stretch, the words above.
QString StartLevelWords(const TBudgetPlan& Plan, const std::vector<TBandChoice>& Columns,
                        const std::vector<std::int64_t>& Money);

// The money of one range of a level, both ends included: "от 80 000 до
// 7 279 999".
QString MoneyRangeText(const TMoneyGrid& Grid, const TMoneyRange& Range);
