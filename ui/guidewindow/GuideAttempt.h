#pragma once

#include "advice/ClimbState.h"
#include "rules/RefineRules.h"

// One attempt the player has made in the game and told the guide of: where
// the item stood and the money before and after it, the stone it was made
// with, its result, and the best chance to reach the goal after it, as the
// guide said then.
struct TGuideAttempt {
    TClimbState Before;
    TClimbState After;
    TRefineMode Mode = rmNoStones;
    bool Success = false;
    double ChanceAfter = 0;

    bool operator==(const TGuideAttempt&) const = default;
};
