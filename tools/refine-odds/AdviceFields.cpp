/*
 * Lays out computed advice as a column of keyed figures and writes the Russian note that goes with
 * it. AdviceColumn feeds one TColumnWriter from top to bottom and takes the finished column at the
 * end; a field carries both a plain text and a shown text, the latter in Russian or formatted with
 * the caller's separator. Nothing is calculated here: chances, affordability and the rounding flag
 * all come from TAdvice.
 */
#include "tools/refine-odds/AdviceFields.h"

#include "rules/PlanLetters.h"
#include "text/NumberText.h"
#include "tools/common/ModeNames.h"
#include "tools/refine-odds/ColumnWriter.h"
#include "tools/refine-odds/OddsWords.h"

#include <string_view>

namespace {

// Indexed by TRefineMode like ModeNames; a reordered enumeration would put chances under the wrong
// keys.
constexpr std::string_view ValueKeys[] = {"value_none", "value_heavenly", "value_underground",
                                          "value_creation"};
// The next mode where the money pays for no attempt.
constexpr std::string_view NoMode = "-";

} // namespace

TOddsColumn AdviceColumn(const TAdvice& Advice, const TRefinePlan& CheapestPlan, char Separator) {
    // Hands the rounding flag to the formatting of each shown chance; the plain values go through
    // PlainReal without it.
    auto Chance = [&](double Value) { return ChanceText(Value, Advice.Rounded, false, Separator); };
    TColumnWriter Out(Separator);
    Out.Plain("level", std::to_string(Advice.Level));
    Out.Field("money", "денег на руках", std::to_string(Advice.Money),
              GroupDigits(std::to_string(Advice.Money)));
    Out.Heading("Следующая попытка");
    // Best is empty when no attempt can be paid for; the key is still written, with NoMode, which
    // ModeOfName does not accept as a mode.
    if (Advice.Best)
        Out.Field("next_mode", "камень", std::string(ModeName(*Advice.Best)),
                  std::string(ModeWords(*Advice.Best)));
    else
        Out.Field("next_mode", "камень", std::string(NoMode),
                  "денег не хватает ни на одну попытку");
    Out.Field("chance_best", "шанс дойти до конца", PlainReal(Advice.BestChance),
              Chance(Advice.BestChance));
    Out.Heading("Шанс, если сейчас");
    // A mode the money does not cover shows MissingFigure, while its plain value still carries the
    // number from ModeChance.
    for (TRefineMode Mode : AllModes)
        Out.Field(ValueKeys[Mode], std::string(ModeWords(Mode)), PlainReal(Advice.ModeChance[Mode]),
                  Advice.Affordable[Mode] ? Chance(Advice.ModeChance[Mode])
                                          : std::string(MissingFigure));
    Out.Field("chance_cheapest_plan", "дальше по стратегии " + PlanLetters(CheapestPlan),
              PlainReal(Advice.CheapestPlanChance), Chance(Advice.CheapestPlanChance));
    Out.Plain("rounded", Advice.Rounded ? "1" : "0");
    return Out.Take();
}

std::string AdviceFooter(const TAdvice& Advice, int StartLevel, int EndLevel) {
    std::string Footer = "Шанс дойти до +" + std::to_string(EndLevel) +
                         ", если следующая попытка сделана так, а каждую\n"
                         "следующую выбирает лучшая стратегия по уровню и деньгам на руках;\n"
                         "«—»: на эту попытку денег не хватает. Стратегия по уровням — самая\n"
                         "дешёвая в среднем, её камни не меняются с деньгами.\n";
    // Prices rounded up make the same money buy less, so the computed chances are lower bounds.
    if (Advice.Rounded)
        Footer += "Цены округлены вверх: шансы не меньше показанных.\n";
    Footer += FailureRuleNote(StartLevel);
    return Footer;
}
