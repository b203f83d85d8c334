#pragma once

#include "ui/guidewindow/GuideAttempt.h"

#include <QWidget>

#include <vector>

class QPushButton;
class QTableWidget;

// The attempts told so far, the newest last and in view: where the item
// went (green for a success, yellow for a failure, as the log has them), the
// stone, the money left and the chance after each. Its cells copy as the
// other tables' do.
class TAttemptList final : public QWidget {
    Q_OBJECT
public:
    enum TColumn { acLevels, acStone, acMoney, acChance, AttemptColumns };

    explicit TAttemptList(QWidget* Parent = nullptr);

    void Show(const std::vector<TGuideAttempt>& Attempts);
    void Append(const TGuideAttempt& Attempt);
    void RemoveLast();

    QTableWidget* const Table;
    QPushButton* const ClearButton;

signals:
    void ClearAsked();

private:
    void Fill(int Row, const TGuideAttempt& Attempt);
};
