#pragma once

#include "plans/PlanFrontier.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QTableWidget;

// Every plan that is the cheapest for some price of the stones, one row a
// plan from the cheapest at a price of 0 on: the prices it is cheapest at,
// its cells, its mean attempts and stones. The row of the price entered is
// marked and scrolled to.
class TFrontierTable final : public QWidget {
    Q_OBJECT
public:
    enum TColumn { fcPrices, fcPlan, fcAttempts, fcStones, fcColumnCount };

    explicit TFrontierTable(QWidget* Parent = nullptr);

    // The frontier at the mirage price given.
    void ShowFrontier(std::vector<TFrontierRow> Rows, std::int32_t MiragePrice);
    // No frontier: the mirage price or a level is wrong.
    void ShowNone();
    // Marks the row whose prices hold StonePrice; none without one.
    void MarkPrice(std::optional<std::int64_t> StonePrice);

    const std::vector<TFrontierRow>& Rows() const { return Shown; }
    std::optional<int> MarkedRow() const { return Marked; }

    QLabel* const Title;
    QTableWidget* const Table;

private:
    void SetRowMarked(int Row, bool Marked);
    QString PricesTip(int Row, bool Marked) const;

    std::vector<TFrontierRow> Shown;
    std::optional<int> Marked;
};

// Every digit of a price, or three significant ones from a billion on.
enum class TPriceDigits { All, Short };

// The whole stone prices a row is the cheapest at, "от 12 346 до 56 788",
// "от 189 012 345 679" for the last (short: "от 189 млрд"); "около 12 345,6"
// where its interval holds no whole price.
QString FrontierPricesText(const TFrontierRow& Row, TPriceDigits Digits);
