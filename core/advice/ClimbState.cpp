/*
 * Plays one attempt: refuses it if the level or money does not allow it, otherwise takes the price
 * whatever the result.
 */
#include "advice/ClimbState.h"

std::optional<TClimbState> StateAfter(const TClimbState& State, int StartLevel, int EndLevel,
                                      TRefineMode Mode, bool Success, const TRefinePrices& Prices) {
    const std::int64_t Price = Prices.AttemptPrice(Mode);
    if (State.Level < StartLevel || State.Level >= EndLevel || Price > State.Money)
        return std::nullopt;
    const int Target = State.Level + 1;
    // The failure rule works on targets, one above the item's level: at level 4, an unchanged
    // target 5 gives 4 again.
    const int Next =
        Success ? Target : TargetAfterFailure(ModeRule(Mode).Fail, Target, StartLevel) - 1;
    return TClimbState{Next, State.Money - Price};
}
