/*
 * Lays out the least budgets that reach a wanted chance, and the Russian note explaining them.
 * BudgetForColumn writes the goal first, then the budget of the best strategy, the cheapest plan
 * with its own budget, and one budget for each mode used alone. The two strategy budgets come from
 * a sweep and pass through SweptMoney, which handles a missing or rounded result; the single-mode
 * budgets are written as they come. Column and footer derive the rounding flag by the same test,
 * so they agree.
 */
#include "tools/refine-odds/BudgetForFields.h"

#include "rules/PlanLetters.h"
#include "text/NumberText.h"
#include "tools/refine-odds/ColumnWriter.h"
#include "tools/refine-odds/OddsWords.h"

#include <string_view>

namespace {

// Indexed by TRefineMode, so the order must follow its values.
constexpr std::string_view ModeKeys[] = {"budget_none", "budget_heavenly", "budget_underground",
                                         "budget_creation"};
// In place of a budget past the most the sweep looks at.
constexpr std::string_view NoBudget = "-";

// A swept budget: an upper bound where the prices were rounded.
std::pair<std::string, std::string> SweptMoney(const TLeastBudget& Budget) {
    // No budget within the sweep's reach: both texts get a placeholder, and the optional is not
    // read.
    if (!Budget.Budget)
        return {std::string(NoBudget), std::string(MissingFigure)};
    const std::string Digits = std::to_string(*Budget.Budget);
    // Only the shown text gets the "не больше" prefix; the plain one stays bare digits even when
    // rounded, and the separate "rounded" key tells the two cases apart.
    return {Digits, (Budget.Rounded ? "не больше " : "") + GroupDigits(Digits)};
}

} // namespace

TOddsColumn BudgetForColumn(const TBudgetForChance& Answer, std::optional<int> ItemAt,
                            char Separator) {
    const TBudgetGoal& Goal = Answer.Goal;
    TColumnWriter Out(Separator);
    Out.Plain("from", std::to_string(Goal.StartLevel));
    Out.Plain("to", std::to_string(Goal.EndLevel));
    // Without ItemAt the key is left out altogether, not written empty.
    if (ItemAt)
        Out.Plain("item_at", std::to_string(*ItemAt));
    Out.Prices(Goal.Prices, false);
    // Both parts become double before the division: 9 over 10 gives 0.9, where whole-number
    // division would give 0. The denominator must not be zero.
    Out.Plain("chance_goal",
              PlainReal(double(Goal.Chance.Numerator) / double(Goal.Chance.Denominator)));
    Out.Plain("unit", std::to_string(Answer.Best.Unit));
    // One rounded sweep is enough to set the flag for the whole column.
    const bool Rounded = Answer.Best.Rounded || Answer.CheapestPlanBudget.Rounded;
    Out.Plain("rounded", Rounded ? "1" : "0");

    Out.Heading("Сколько нужно денег");
    const auto [BestPlain, BestShown] = SweptMoney(Answer.Best);
    Out.Field("budget_best", "лучшая стратегия", BestPlain, BestShown);
    const std::string Letters = PlanLetters(Answer.CheapestPlan);
    Out.Field("cheapest_plan", "самая дешёвая в среднем стратегия", Letters, Letters);
    const auto [CheapestPlain, CheapestShown] = SweptMoney(Answer.CheapestPlanBudget);
    Out.Field("budget_cheapest_plan", "её бюджет", CheapestPlain, CheapestShown);
    for (TRefineMode Mode : AllModes) {
        // This budget arrives as decimal text and is grouped directly, with no upper-bound prefix,
        // since the footer calls the single-mode figures exact.
        const std::string Digits = Answer.ModeAlone[Mode].BudgetDigits();
        Out.Field(ModeKeys[Mode], "только " + std::string(ModeWords(Mode)), Digits,
                  GroupDigits(Digits));
    }
    return Out.Take();
}

std::string BudgetForFooter(const TBudgetForChance& Answer, const std::string& ChanceShown) {
    std::string Footer;
    const bool Rounded = Answer.Best.Rounded || Answer.CheapestPlanBudget.Rounded;
    // A budget found with raised prices surely suffices at the real ones, but a smaller sum might
    // too; the step named is the unit of the best strategy's sweep.
    if (Rounded)
        Footer += "Цены округлены вверх до шага " + GroupDigits(std::to_string(Answer.Best.Unit)) +
                  ": суммы «не больше» хватит наверняка, наименьшая может быть меньше.\n";
    Footer += "Наименьшая сумма на весь подъём, миражи и камни вместе, с которой он\n"
              "завершается с шансом не ниже " +
              ChanceShown +
              ". Один режим — точно по распределению попыток,\n"
              "стратегии — перебором денег от нуля вверх.\n";
    Footer += FailureRuleNote(Answer.Goal.StartLevel);
    return Footer;
}
