#pragma once

#include "ui/oddswindow/OddsStart.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class TDigitEdit;
class TUpDown;

// The odds window's inputs: the climb's start and end levels with their
// arrows, the mirage price, the budget, and the mode the chart and the
// series show, or the cheapest plan while there is one. A field that holds
// no valid value gets a short red note beside it.
class TOddsInputs final : public QWidget {
    Q_OBJECT
public:
    struct TValues {
        int StartLevel = 0;
        int EndLevel = 1;
        std::int32_t Price = 0;
        std::int64_t Budget = 0;
    };

    // Each part of the inputs where its fields hold valid values: the figures
    // that depend on one that does not are not shown.
    struct TEachValue {
        struct TLevels {
            int Start = 0;
            int End = 1;
        };
        std::optional<TLevels> Levels;
        std::optional<std::int32_t> Price;
        std::optional<std::int64_t> Budget;
    };

    TOddsInputs(const TOddsStart& Start, QWidget* Parent);

    // The values the fields hold where every one is valid; the notes say in
    // words what is not.
    std::optional<TValues> Read();
    TEachValue ReadEach();
    // The mode chosen; while the plan is, the mode chosen before it.
    TRefineMode Mode() const;
    // The choice offers the cheapest plan, after the modes, while there is
    // one; taken away while chosen, the choice goes back to the mode before.
    void OfferPlan(bool Offered);
    bool PlanChosen() const;
    // Chooses the plan where it is offered.
    void ChoosePlan();
    // With a stone price the budget limits the stone modes even where
    // mirages cost nothing; the budget's note says so.
    void SetStonesPriced(bool Priced);
    // While a series runs, the climb it plays stays put: the levels and the
    // mode take no input. A locked control that has the focus hands it to
    // FocusTo.
    void LockClimb(bool Locked, QWidget* FocusTo);
    // The main window's levels and price, with one Edited for the three;
    // each only where it is not locked.
    void TakeMainFields(const QString& StartText, const QString& EndText, const QString& PriceText);

    TDigitEdit* const StartLevelEdit;
    TUpDown* const StartLevelArrows;
    TDigitEdit* const EndLevelEdit;
    TUpDown* const EndLevelArrows;
    TDigitEdit* const PriceEdit;
    TDigitEdit* const BudgetEdit;
    QLabel* const StartLevelNote;
    QLabel* const EndLevelNote;
    QLabel* const PriceNote;
    QLabel* const BudgetNote;
    QComboBox* const ModeChoice;

signals:
    // A field's text has changed.
    void Edited();
    void ModeChosen();

private:
    QString FreeMiragesNote() const;

    TRefineMode LastMode;
    bool StonesPriced = false;
};
