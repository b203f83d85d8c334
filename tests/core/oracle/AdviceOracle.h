#pragma once

// The guide's question asked of the game itself: an item at a level with
// money in hand, attempts made one at a time. Every path from a point is
// followed, each attempt the money pays for tried in every mode with both
// of its outcomes, until the end is reached or the money pays for nothing;
// a point's worth is that of its best mode. The paths through one point
// share their future, so each point is worked out once. The failure rules
// are written out from the game's description, not taken from the program.

#include "rules/RefineRules.h"
#include "tests/core/oracle/ChainOracle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>

namespace oracle {

struct TGuideCase {
    int Start = 0; // failures never take the item below it
    int End = 1;
    std::array<std::int64_t, 4> Price{}; // per mode, each above 0
};

// Where a failed attempt in Mode from Level leaves the item.
inline int LevelAfterFailure(TRefineMode Mode, int Level, int Start) {
    switch (Mode) {
    case rmNoStones:
    case rmHeavenlyStone:
        return Start;
    case rmUndergroundStone:
        return std::max(Start, Level - 1);
    case rmCreationStone:
        break;
    }
    return Level;
}

class TEveryPath {
public:
    explicit TEveryPath(TGuideCase Case) : Case(Case) {}

    // The chance to reach End from Level with Money, every attempt chosen best.
    long double Best(int Level, std::int64_t Money) {
        if (Level == Case.End)
            return 1;
        const auto Key = std::pair{Level, Money};
        if (const auto Found = Worth.find(Key); Found != Worth.end())
            return Found->second;
        long double Highest = 0;
        for (TRefineMode Mode : {rmNoStones, rmHeavenlyStone, rmUndergroundStone, rmCreationStone})
            Highest = std::max(Highest, After(Mode, Level, Money));
        Worth[Key] = Highest;
        return Highest;
    }

    // The next attempt in Mode, then every one best; 0 where the money does
    // not pay for it.
    long double After(TRefineMode Mode, int Level, std::int64_t Money) {
        const std::int64_t Left = Money - Case.Price[Mode];
        if (Left < 0)
            return 0;
        const long double P = SuccessChance(Mode, Level + 1);
        return P * Best(Level + 1, Left) +
               (1 - P) * Best(LevelAfterFailure(Mode, Level, Case.Start), Left);
    }

private:
    TGuideCase Case;
    std::map<std::pair<int, std::int64_t>, long double> Worth;
};

} // namespace oracle
