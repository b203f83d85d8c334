#pragma once

#include "rules/RefineRules.h"
#include "run/RunHistory.h"
#include "run/RunHost.h"
#include "ui/logpane/LogPane.h"
#include "ui/mainwindow/EventPump.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

class QAction;
class QLabel;
class QPushButton;
class TDialogs;
class TDigitEdit;
class TPictureBox;
class TAboutWindow;
class TGuideWindow;
class TOddsWindow;
class TUpDown;

// The main window: the level and price fields, the four mode buttons, Cancel
// and Exit, the two logs and the menu. It hosts the runs the mode buttons
// start, and closing it ends the program.
class TMainWindow final : public QMainWindow, public TRunHost {
    Q_OBJECT
public:
    // A load or a save shows its progress once it has taken this long.
    static constexpr int DefaultProgressDelayMs = 500;

    struct TOptions {
        // Where the boxes and the save dialog go; the program's own by default.
        TDialogs* Dialogs = nullptr;
        // A fixed DrawSeed instead of one from the clock.
        std::optional<std::uint32_t> DrawSeed;
        // How long loading "developer.sim" runs before it shows its
        // progress.
        int LoadProgressDelayMs = DefaultProgressDelayMs;
    };

    // Made once the window has been created; the update check goes here.
    using TFirstActivation = std::function<void(TMainWindow& Window)>;

    TMainWindow();
    explicit TMainWindow(const TOptions& Options);
    ~TMainWindow() override;

    // What the first activation runs, once per start of the program.
    void SetFirstActivation(TFirstActivation Action);
    // How long a save goes on before it shows its progress; half a second
    // unless set.
    void SetSaveProgressDelay(int Milliseconds) { SaveProgressDelayMs = Milliseconds; }

    TDialogs& Dialogs() const { return BoxesAndDialogs; }
    // Every run of this session that reached its end level.
    const TRunHistory& Runs() const { return History; }
    // The odds window while it is open.
    TOddsWindow* OddsWindow() const;
    // The guide while it is open.
    TGuideWindow* GuideWindow() const;

    // TRunHost, for the run a mode button starts. The events are served at
    // one pump in every TEventPump::CallsPerClockLook; the cancel request
    // changes only while they are.
    std::int64_t QuietPumps() override { return TEventPump::CallsPerClockLook - 1; }
    void TakeSteps(const TRunSteps& Steps, std::span<const TStepCode> Codes) override {
        UpperLog->AppendSteps(Steps, Codes);
    }
    void ServeEvents() override {
        if (Pump.PassDue())
            ProcessPendingEvents();
    }
    bool CancelRequested() override { return CancelFlag; }
    void AppendUpper(std::string_view Text, TColour Colour) override {
        UpperLog->AppendLine(Text, Colour);
    }
    void AppendLower(std::string_view Text) override { LowerLog->AppendLine(Text); }
    void ScrollUpper() override { UpperLog->PageDown(); }
    void ScrollLower() override { LowerLog->PageDown(); }
    std::int32_t ReadPrice() override;

    // The window's state.
    bool IdleFlag = true;
    bool CancelFlag = false;
    bool CheckPending = true;

    // The 761 x 530 client area under the menu bar, and its controls.
    QWidget* const ClientArea;
    TPictureBox* const Picture;
    QLabel* const StartLevelLabel;
    QLabel* const EndLevelLabel;
    QLabel* const MiragePriceLabel;
    TDigitEdit* const StartLevelEdit;
    TUpDown* const StartLevelArrows;
    TDigitEdit* const EndLevelEdit;
    TUpDown* const EndLevelArrows;
    TDigitEdit* const MiragePriceEdit;
    QPushButton* const NoStonesButton;
    QPushButton* const CreationStoneButton;
    QPushButton* const HeavenlyStoneButton;
    QPushButton* const UndergroundStoneButton;
    QPushButton* const ExitButton;
    QPushButton* const CancelButton;
    TLogPane* const UpperLog;
    TLogPane* const LowerLog;

    // Menu items.
    QAction* const SaveUpperLogAction;
    QAction* const SaveLowerLogAction;
    QAction* const ExitAction;
    QAction* const OddsAction;
    QAction* const GuideAction;
    QAction* const AboutAction;
    QAction* const OpenSiteAction;
    QAction* const OpenForumThreadAction;

signals:
    // The window has closed: the program is to end.
    void Closed();

protected:
    bool event(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void OnCreate(const TOptions& Options);
    void LoadDeveloperFile(int ProgressDelayMs);
    void OnActivate();
    void CancelRun();
    void Exit();
    void SaveUpperLog();
    void SaveLowerLog();
    void ShowAbout();
    void ShowOdds();
    void ShowGuide();
    void OpenSite();
    void OpenForumThread();

    void BuildMenu();
    void SetTabOrder();
    // Every field and control with the name a screen reader gives it.
    void NameForScreenReaders();
    void StartRun(TRefineMode Mode);
    void EnterBusyState(TRefineMode Mode);
    void EnterIdleState();
    std::array<QPushButton*, 4> ModeButtons() const;
    QPushButton* ModeButton(TRefineMode Mode) const;
    void HoldFocusForRun(QPushButton* RunButton);
    void GiveFocusBackAfterRun();
    void ProcessPendingEvents();
    void SaveLog(TLogPane* Pane, const QString& FileName, const QString& Notice);
    // Calls Action; a failure it throws goes to the error box.
    template <typename Action>
    void ShowingErrors(Action&& Work);

    TDialogs& BoxesAndDialogs;
    int SaveProgressDelayMs;
    TEventPump Pump;
    TFirstActivation FirstActivation;
    // The window was asked to close while a run was under way.
    bool CloseRequested = false;
    // The mode button of the run under way: the focus goes back to it.
    QPointer<QPushButton> FocusBeforeRun;
    QList<QPointer<TAboutWindow>> AboutWindows;
    TRunHistory History;
    QPointer<TOddsWindow> Odds;
    QPointer<TGuideWindow> Guide;
};
