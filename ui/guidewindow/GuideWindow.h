#pragma once

#include "advice/Advice.h"
#include "ui/guidewindow/AdviceSweep.h"
#include "ui/guidewindow/GuideAttempt.h"
#include "ui/guidewindow/GuideStart.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class TAdvicePanel;
class TAttemptList;
class TGuideFields;
class TGuideOptions;
class TResultButtons;

// "Советник": follows a player who refines an item in the game, one attempt
// at a time, small enough to keep beside the game's window and, where asked,
// above it. From the goal, where the item stands, the money left and the
// prices it says which stone to take for the next attempt and the chance to
// reach the goal, with the best choice at every later attempt; the player
// tells it each result, and it answers again at once. Failures follow the
// game: the climb 0 -> goal, entered at the item's level.
//
// The tables the advice reads are swept once for the goal, the prices and
// the money (on a worker thread where that takes long); a result only reads
// them, since the money only falls. What the window holds is kept between
// starts.
class TGuideWindow final : public QWidget {
    Q_OBJECT
public:
    struct TSetup {
        // A sweep this quick is waited for, so that the advice comes with the
        // keystroke that asked for it; a longer one goes on while the window
        // serves its events.
        std::chrono::milliseconds QuickSweep{8};
        TAdviceSweep::TSweeper Sweeper = [](const TBudgetClimb& Climb, TSweepControl* Control) {
            return SweepAdviceTables(Climb, Control);
        };
        // Whether it takes back what it kept and keeps it again when closed.
        bool Remembers = true;
    };

    explicit TGuideWindow(const TGuideStart& Start, QWidget* Parent = nullptr);
    TGuideWindow(const TGuideStart& Start, TSetup Setup, QWidget* Parent = nullptr);
    ~TGuideWindow() override;

    // Placed beside Anchor, the main window, on its screen, before it is
    // shown for the first time; where it was last, if it fits wholly on a
    // screen there.
    void PlaceBeside(const QWidget* Anchor);

    const std::vector<TGuideAttempt>& Attempts() const { return Told; }
    bool Sweeping() const { return Sweep != nullptr; }

    TGuideFields* const Fields;
    TAdvicePanel* const Advice;
    TResultButtons* const Results;
    TGuideOptions* const Options;
    TAttemptList* const List;

protected:
    void closeEvent(QCloseEvent* Event) override;
    // Escape that no control takes closes the window.
    void keyPressEvent(QKeyEvent* Event) override;
    // The fields leave + and - to the window (they take only digits), and
    // Ctrl+Z, which takes back the last result wherever the focus is.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Recompute(bool FieldEdited);
    void StartSweep(const TBudgetClimb& Climb);
    void WatchSweep();
    void StopSweep();
    void ShowAnswer(int Goal, int Level, std::int64_t Money);
    void ShowNoAdvice(const QString& Text);
    void TellResult(bool Success);
    void Undo();
    void ClearAttempts();
    void SetOnTop(bool OnTop);
    void EnableResults();
    void AddKeys();
    void TakeBack();
    void Remember() const;

    const TSetup Setup;
    std::optional<TAdviceTables> Tables;
    std::unique_ptr<TAdviceSweep> Sweep;
    QTimer Watcher;
    std::vector<TGuideAttempt> Told;
    std::optional<QRect> KeptPlace;
};
