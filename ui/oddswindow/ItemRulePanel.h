#pragma once

#include "ui/oddswindow/FailureRule.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;

// Where the item stands (the start level) and which rule the figures follow
// when it stands above 0: the game's, where a failure drops it towards 0,
// or that of the main window's runs, which start again at the start level.
// At 0 the two are the same, and the panel only says so.
class TItemRulePanel final : public QWidget {
    Q_OBJECT
public:
    explicit TItemRulePanel(QWidget* Parent = nullptr);

    // The start level, or none while the levels are wrong.
    void ShowStartLevel(std::optional<int> StartLevel);
    // The rule chosen, whether or not the start level offers the choice.
    TFailureRule Chosen() const;
    void Choose(TFailureRule Rule);
    // Whether the figures count failures from 0 below an item at +S: the
    // climb 0 -> E entered at S.
    bool FromZero() const { return Shown.value_or(0) > 0 && Chosen() == TFailureRule::Game; }

    // "провал без камня сбрасывает до 0, как в игре", "... до +7, как
    // прогоны главного окна".
    static QString RuleText(TFailureRule Rule, int StartLevel);

    QLabel* const ItemLevel;
    QComboBox* const RuleChoice;
    // In the choice's place at 0 and while the levels are wrong.
    QLabel* const RuleNote;

signals:
    void RuleChosen();

private:
    std::optional<int> Shown;
};
