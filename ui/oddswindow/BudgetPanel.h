#pragma once

#include "budget/BudgetSearch.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class TPlanStrip;
class TSweepControls;

// The best chance of reaching the end level with the budget, mirages and
// stones together, choosing the stone by level and money left, beside the
// chances of the cheapest plan and of each mode alone; the rounding the
// sweep needed, if any; and the plan's step from the item's level in words.
// The sweep runs on worker threads: what is quick is shown at once, a long
// one shows its progress from the start and can be cancelled, and a new
// question cancels the one under way without a word. The last answer is
// kept for the program's life, so that the same question (the window opened
// again) is answered at once.
class TBudgetPanel final : public QWidget {
    Q_OBJECT
public:
    struct TQuestion {
        TBudgetClimb Climb;
        TRefinePlan CheapestPlan;
        // Each mode alone within the budget, solved from its distribution of
        // attempts (as the table of modes has them).
        std::array<double, RefineModeCount> ModeChances{};

        bool operator==(const TQuestion& Other) const;
    };

    explicit TBudgetPanel(QWidget* Parent = nullptr);
    ~TBudgetPanel() override;

    void Ask(TQuestion Question);
    // No question: the text says why, and the search under way stops.
    void ShowMessage(const QString& Text);
    // Cancels the search under way; its figures never come.
    void Stop();

    bool Searching() const { return Search != nullptr; }
    // The user cancelled the search for the question asked.
    bool Cancelled() const { return CancelledByUser; }
    const std::optional<TQuestion>& Question() const { return Asked; }
    // The answer to the question shown, once it is there; shared with the
    // map and the series, which show it too.
    const std::shared_ptr<const TBudgetAnswer>& Answer() const { return Answered; }

    QLabel* const Title;
    // "Лучший шанс уложиться в бюджет: 26,41 %".
    QLabel* const BestChance;
    TPlanStrip* const CheapestStrip;
    QLabel* const CheapestChance;
    const std::array<QLabel*, RefineModeCount> ModeChances;
    // "цены округлены до …: шанс не меньше …" where the sweep had to round.
    QLabel* const RoundingNote;
    QLabel* const Words;
    TSweepControls* const Sweep;

signals:
    // Answer() holds the answer to the question asked last.
    void AnswerShown();
    // There is no answer to show: a search is under way, was cancelled, or
    // nothing is asked.
    void Pending();

private:
    void Start();
    void Watch();
    void ShowAnswer(std::shared_ptr<const TBudgetAnswer> Found);
    void ClearFigures();
    void ShowControls();

    std::optional<TQuestion> Asked;
    std::shared_ptr<const TBudgetAnswer> Answered;
    bool CancelledByUser = false;
    std::unique_ptr<TBudgetSearch> Search;
};

// What a chance within a budget is: worked out, a lower bound of the true
// one (a rounded sweep), or a certainty (attempts that cost nothing). A
// chance worked out never reads 100 %, however near it comes: a climb can
// always fail once more.
enum class TChanceKind { Exact, LowerBound, Certain };

// The answer the panels keep for the program's life goes, for a program
// that must answer every question anew (the tests, each from a clean start).
void ForgetKeptBudgetAnswer();

// As the budget's panels show it: two decimals, "не меньше …" for a lower
// bound, "100 %" for a certainty.
QString BudgetChanceText(double Chance, TChanceKind Kind = TChanceKind::Exact);

// What the best plan's chance is at Prices: certain where a mode is free,
// a lower bound where its grid is rounded.
TChanceKind BestChanceKind(const TBudgetPlan& Best, const TRefinePrices& Prices);
