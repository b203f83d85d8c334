#pragma once

#include "advice/ClimbState.h"
#include "rules/RefinePrices.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class TDigitEdit;
class TUpDown;

// The guide's fields: the goal level and where the item stands, each with
// its arrows, the money left, and the prices of a mirage and of a stone.
// Below them one red line names each field that holds no valid value and
// says why; it keeps its place when empty, so that nothing moves as the
// user types.
class TGuideFields final : public QWidget {
    Q_OBJECT
public:
    // Each value where its field holds a valid one.
    struct TEachValue {
        std::optional<int> Goal;
        // Not above the goal where the goal is known.
        std::optional<int> Level;
        std::optional<std::int64_t> Money;
        std::optional<std::int32_t> MiragePrice;
        bool StonePriceValid = false;
        std::optional<std::int64_t> StonePrice; // none where the field is empty
    };

    explicit TGuideFields(QWidget* Parent = nullptr);

    // The values, the notes saying in words what is not valid.
    TEachValue ReadEach();
    // Where the climb stands after a result or its undo, in the level and
    // money fields, without Edited: the window answers for it itself.
    void ShowState(const TClimbState& State);

    TDigitEdit* const GoalEdit;
    TUpDown* const GoalArrows;
    TDigitEdit* const LevelEdit;
    TUpDown* const LevelArrows;
    TDigitEdit* const MoneyEdit;
    TDigitEdit* const MiragePriceEdit;
    TDigitEdit* const StonePriceEdit;
    QLabel* const Note;

signals:
    // The user has changed a field.
    void Edited();
};
