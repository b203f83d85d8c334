#pragma once

#include "budget/BudgetPlan.h"

#include <QString>

// The first step of a budget plan in words, as the player meets it: which
// stone to take at the start level's attempt as the money runs down, "при
// +0 → +1: подземный камень, пока денег больше 7 279 999, затем небесный
// камень, пока больше 5 199 999, затем без камней". A level whose stone
// changes often names the first changes and counts the rest, which the map
// shows.
QString StartLevelWords(const TBudgetPlan& Plan);

// The money of one range of a level, both ends included: "от 80 000 до
// 7 279 999".
QString MoneyRangeText(const TMoneyGrid& Grid, const TMoneyRange& Range);
