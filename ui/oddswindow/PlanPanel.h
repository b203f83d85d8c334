#pragma once

#include "plans/PlanReport.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class TDigitEdit;
class TPlanStrip;

// "Лучшая стратегия": the price of a stone, one for all three in the
// game's money, and with it the plan of least mean cost, which picks the
// stone level by level: its cells, what it costs and takes on average, its
// quantiles, and how much it saves against the cheapest mode alone. Empty
// while the price field is.
class TPlanPanel final : public QWidget {
    Q_OBJECT
public:
    // The stone price field: empty is no price, which is valid; the note
    // says what else is not.
    struct TStonePrice {
        bool Valid = true;
        std::optional<std::int64_t> Price;
    };

    explicit TPlanPanel(QWidget* Parent = nullptr);

    TStonePrice ReadStonePrice();
    void ShowPlan(const TPlanReport& Report);
    // The stone price field is empty: what the panel is for.
    void ShowNoPrice();
    // A field the plan hangs on is wrong: its figures read "—".
    void ShowNone();

    TDigitEdit* const StonePriceEdit;
    QLabel* const StonePriceNote;
    TPlanStrip* const Strip;
    QLabel* const MeanCost;
    QLabel* const MeanAttempts;
    QLabel* const MeanStones;
    QLabel* const Quantiles;
    // The saving against the cheapest mode alone, or what to do while there
    // is no price.
    QLabel* const Saving;

signals:
    void Edited();
};

// "на 15 % дешевле, чем только камень мироздания", or "то же, что только …"
// where the plan is that mode everywhere.
QString SavingText(const TPlanReport& Report);
