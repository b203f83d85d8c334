#pragma once

#include "advice/Advice.h"
#include "ui/guidewindow/GuideTexts.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// What the guide says at a state of the climb: the stone for the next
// attempt in its colour and in words, the best chance to reach the goal
// with the money left, and what each stone would give instead; each stone a
// choice, so that a result is told for the stone the player really used
// (the advised one unless another is chosen). Where there is no advice, a
// line saying why; while a long sweep runs, its progress and Cancel. A
// warning line below says when the chance is under the user's threshold.
class TAdvicePanel final : public QWidget {
    Q_OBJECT
public:
    explicit TAdvicePanel(QWidget* Parent = nullptr);

    // The advice of the climb 0 -> Goal; Kind is that of its chances.
    void ShowAdvice(const TAdvice& Advice, int Goal, guidetext::TChanceKind Kind);
    // No advice: Text says why (the goal reached, no money for an attempt,
    // a field to fill in).
    void ShowMessage(const QString& Text);
    // A sweep under way, Progress of it done (0 .. 1).
    void ShowSweeping(double Progress);
    // The sweep was cancelled: it can be asked for again.
    void ShowCancelled();
    void ShowWarning(const QString& Text);

    // The advice shown, while one is.
    const std::optional<TAdvice>& Shown() const { return Advice; }
    // The stone a result is told for: the advised one unless the user chose
    // another the money pays for; none without advice.
    std::optional<TRefineMode> ChosenMode() const;

    QStackedWidget* const Pages;
    // "Попытка +7 → +8".
    QLabel* const NextAttempt;
    // The stone's letter on its colour, and its name in that colour.
    QLabel* const StoneBadge;
    QLabel* const StoneWords;
    // "Шанс дойти до +10: 16,82 %".
    QLabel* const BestChance;
    const std::array<QRadioButton*, RefineModeCount> Choices;
    const std::array<QLabel*, RefineModeCount> ChoiceChances;
    QLabel* const CheapestPlanChance;
    // "цены округлены до …" where the sweep had to round.
    QLabel* const RoundingNote;
    QLabel* const Message;
    QProgressBar* const Progress;
    QPushButton* const CancelButton;
    QPushButton* const AgainButton;
    QLabel* const Warning;

signals:
    void CancelAsked();
    void AgainAsked();

private:
    void ShowStone(TRefineMode Mode);

    std::optional<TAdvice> Advice;
};
