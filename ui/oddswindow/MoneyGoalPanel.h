#pragma once

#include "ui/oddswindow/MoneyGoalSearch.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;
class TMoneyCurve;
class TSweepControls;

// "Сколько нужно денег": the least money for the whole climb that reaches
// the end with the chance typed (90 % at first), and with 50 % and 99 %
// beside it, for the best plan by money left, the cheapest plan and each
// mode alone, as a table that copies like the others; where the sweep had to
// round, the sum is enough at the true prices and says so. Below, the chance
// against the money (TMoneyCurve). The work runs on worker threads: what is
// quick shows with the keystroke, a longer search shows its progress and
// can be cancelled, and a new question cancels the one under way. The last
// answer is kept for the program's life, so that the same question is not
// asked twice.
class TMoneyGoalPanel final : public QWidget {
    Q_OBJECT
public:
    // The climb the money is asked for, apart from the chance.
    struct TClimb {
        int StartLevel = 0;
        int EndLevel = 1;
        std::optional<int> ItemLevel;
        TRefinePrices Prices;
    };

    enum TRow { mrBest, mrCheapestPlan, mrNoStones, mrRowCount = mrNoStones + RefineModeCount };
    // The row of each mode alone.
    static int ModeRow(TRefineMode Mode) { return int(mrNoStones) + int(Mode); }

    explicit TMoneyGoalPanel(QWidget* Parent = nullptr);
    ~TMoneyGoalPanel() override;

    void Ask(const TClimb& Climb);
    // No climb to ask about: the text says why.
    void ShowMessage(const QString& Text);
    void Stop();

    bool Searching() const { return Search != nullptr; }
    const std::optional<TMoneyGoalQuestion>& Question() const { return Asked; }
    const std::shared_ptr<const TMoneyGoalAnswer>& Answer() const { return Answered; }

    QLabel* const Title;
    QLineEdit* const GoalEdit;
    QLabel* const GoalNote;
    TSweepControls* const Sweep;
    // Rows as TRow, columns the goals as TMoneyGoalQuestion::Goals().
    QTableWidget* const Table;
    // What "≤" in the table and the curve's rounding mean, where they come.
    QLabel* const RoundingNote;
    TMoneyCurve* const Curve;

signals:
    void AnswerShown();

private:
    void AskAgain();
    void Start();
    void Watch();
    void ShowAnswer(std::shared_ptr<const TMoneyGoalAnswer> Found);
    void ClearFigures(const QString& CurveMessage);
    void ShowControls();

    std::optional<TClimb> Climb;
    std::optional<TMoneyGoalQuestion> Asked;
    std::shared_ptr<const TMoneyGoalAnswer> Answered;
    std::unique_ptr<TMoneyGoalSearch> Search;
};

// The answer the panels keep for the program's life goes, for a program
// that must answer every question anew (the tests, each from a clean start).
void ForgetKeptMoneyGoalAnswer();

// The least money of a row as the table writes it: "507 600 000", "≤ …"
// where the sweep rounded, "больше …" past what it looks at.
QString LeastMoneyText(const TLeastBudget& Budget);
QString LeastMoneyText(const TModeBudget& Budget);
