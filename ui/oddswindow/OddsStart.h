#pragma once

#include "rules/RefineRules.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the odds window starts from: the main window's fields as they read
// when it opens, and the mode its chart and series show first.
struct TOddsStart {
    QString StartText;
    QString EndText;
    QString PriceText;
    TRefineMode Mode = rmHeavenlyStone;
    // A fixed seed for every series instead of one from the clock.
    std::optional<std::uint64_t> SeriesSeed;
};
