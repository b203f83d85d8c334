#pragma once

#include <QWidget>

class QLabel;
class TDigitEdit;

// The stone price where the budget is worked out, on one line: the field,
// its note beside it, and what the price is. It is the plans' price: the
// window keeps the two fields one value.
class TStonePriceRow final : public QWidget {
    Q_OBJECT
public:
    explicit TStonePriceRow(QWidget* Parent = nullptr);

    TDigitEdit* const Edit;
    QLabel* const Note;
};
