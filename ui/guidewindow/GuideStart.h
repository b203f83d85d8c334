#pragma once

#include <QString>

// What the guide starts from where it has kept nothing of its own: the
// goal and the mirage price from the main window, the stone price and the
// money from what the odds window has kept.
struct TGuideStart {
    QString GoalText;
    QString MoneyText;
    QString MiragePriceText;
    QString StonePriceText;
};
