#pragma once

#include <QString>

// What the guide starts from where it has kept nothing of its own: the goal
// from the main window; the stone price, the money and the mirage price from
// what the odds window has kept, the mirage price the main window's where
// the user typed one there.
struct TGuideStart {
    QString GoalText;
    QString MoneyText;
    QString MiragePriceText;
    QString StonePriceText;
};
