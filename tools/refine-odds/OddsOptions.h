#pragma once

#include "odds/ClimbChain.h"
#include "rules/RefinePrices.h"
#include "rules/RefineRules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What refine-odds --help prints.
extern const std::string_view OddsUsage;

// What the tool is asked for.
enum class TTask { Modes, Plan, Best, Frontier, BudgetPlan, BudgetFor, Advise };

enum class TFormat { Text, Tsv };

struct TOptions {
    std::optional<TTask> Task;
    std::vector<TRefineMode> Modes;
    std::string PlanLetters;
    std::optional<int> From;
    std::optional<int> To;
    std::int32_t Price = 40000;
    std::optional<std::int64_t> Within;
    std::optional<std::int64_t> Budget;
    TFormat Format = TFormat::Text;
    std::optional<std::int64_t> Simulate;
    std::optional<std::uint64_t> Seed;
    std::optional<int> Threads;
    // --stone-price, then each kind's own price, by TRefineMode.
    std::optional<std::int64_t> StonePrice;
    std::array<std::optional<std::int64_t>, 4> KindPrices;
    // --budget-for: the chance in percent as typed, and as a share.
    std::string ChanceGoalText;
    std::optional<TFraction> ChanceGoal;
    // --advise: where the item stands and the money left.
    std::optional<int> Level;
    std::optional<std::int64_t> Money;
    // --item-at: the game's rule, the climb 0 -> E from +L; From is then 0.
    std::optional<int> ItemAt;
    bool Help = false;
};

// Reads the command line (Arguments[0] the program) into Options; the error
// message when an option is wrong or the options do not go together.
std::optional<std::string> ParseOptions(const std::vector<std::string>& Arguments,
                                        TOptions& Options);

// The prices the options give: each kind's own, else --stone-price, else 0.
TRefinePrices Prices(const TOptions& Options);
