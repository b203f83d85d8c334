#pragma once

#include "ui/guidewindow/GuideAttempt.h"

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

// What the guide keeps between starts, in the program's settings file
// (SettingsFile.h): its fields, its options, the attempts told so far and
// where the window stood and how big it was. Each value is checked as it is
// read, as its field would read it: one that is missing or damaged is left
// out, and the window keeps its default for it. The attempts go as a whole:
// one damaged entry, or more than MaxKeptAttempts, and none is taken back.
struct TGuideSettings {
    // The newest attempts kept; older ones are let go when the file is
    // written.
    static constexpr int MaxKeptAttempts = 1000;

    std::optional<QString> GoalText;
    std::optional<QString> LevelText;
    std::optional<QString> MoneyText;
    std::optional<QString> MiragePriceText;
    // Empty where the user cleared the field.
    std::optional<QString> StonePriceText;
    std::optional<bool> OnTop;
    std::optional<bool> Warn;
    std::optional<QString> WarningPercentText;
    std::optional<std::vector<TGuideAttempt>> Attempts;
    // The frame's top-left corner and the client area's size.
    std::optional<QRect> Place;

    static TGuideSettings Load();
    // Writes what it holds, leaving the values it lacks as the file has them.
    void Save() const;
};
