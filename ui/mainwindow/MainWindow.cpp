#include "ui/mainwindow/MainWindow.h"

#include "base/AppIdentity.h"
#include "base/Colour.h"
#include "base/WebAddresses.h"
#include "run/DrawSource.h"
#include "run/RefineRun.h"
#include "ui/aboutwindow/AboutWindow.h"
#include "ui/controls/ApplicationTitle.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/DigitEdit.h"
#include "ui/controls/EnterPressesButton.h"
#include "ui/controls/FieldNumber.h"
#include "ui/controls/MenuBarKeyboard.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/PlacedControls.h"
#include "ui/controls/UpDown.h"
#include "ui/controls/WebLink.h"
#include "ui/guidewindow/GuideWindow.h"
#include "ui/look/ProgramIcon.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowFlags.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/OddsSettings.h"
#include "ui/oddswindow/OddsWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>

#include <exception>

namespace {

constexpr QSize ClientSize{761, 530};

constexpr QRect PictureArea{356, 59, 425, 486};
constexpr QPoint StartLabelPlace{8, 8};
constexpr QPoint EndLabelPlace{120, 8};
constexpr QPoint PriceLabelPlace{233, 8};
constexpr QRect StartFieldArea{8, 27, 65, 21};
constexpr QRect StartArrowsArea{73, 27, 16, 21};
constexpr QRect EndFieldArea{120, 27, 65, 21};
constexpr QRect EndArrowsArea{185, 27, 16, 21};
constexpr QRect PriceFieldArea{265, 27, 42, 21};
constexpr QRect NoStonesButtonArea{348, 3, 153, 25};
constexpr QRect CreationButtonArea{348, 34, 153, 25};
constexpr QRect HeavenlyButtonArea{507, 3, 153, 25};
constexpr QRect UndergroundButtonArea{507, 34, 153, 25};
constexpr QRect ExitButtonArea{666, 3, 92, 25};
constexpr QRect CancelButtonArea{666, 34, 92, 25};
constexpr QRect UpperLogArea{0, 69, 367, 356};
constexpr QRect LowerLogArea{0, 424, 367, 105};

constexpr int PriceFieldMaxLength = 5;
constexpr const char* DefaultStartText = "0";
constexpr const char* DefaultEndText = "12";
constexpr const char* DefaultPriceText = "40000";

constexpr const char* PicturePath = ":/orvane/picture.png";

// Looked for in the working folder at start and shown in the upper log.
constexpr const char* DeveloperFileName = "developer.sim";

constexpr const char* UpperLogFileName = "simlogfile.RTF";
constexpr const char* LowerLogFileName = "simlogfile2.RTF";
constexpr const char* LowerLogNotice = "Обратите внимание, цвет сохраненного текста - белый.";
constexpr const char* StartNotBelowEndMessage =
    "Ошибка! Начальный уровень должен быть меньше конечного.";

// Loading "developer.sim" shows this in its progress window, %1 the name.
constexpr const char* LoadingText = "Загрузка %1...";
constexpr int LoadProgressSteps = 100;
constexpr qint64 LoadProgressPaintMs = 40;

constexpr int SaveProgressSteps = 1000;

TPictureBox* PlacedPicture(QWidget* Parent) {
    // Natural size from the top-left corner; the window's edge clips the rest.
    auto* Picture = new TPictureBox(QStringOf(PicturePath), Parent);
    Picture->setGeometry(PictureArea);
    return Picture;
}

TLogPane* PlacedLog(QWidget* Parent, const QRect& Area) {
    auto* Pane = new TLogPane(Parent);
    Pane->setGeometry(Area);
    Pane->setFocusPolicy(Qt::StrongFocus);
    return Pane;
}

// Puts Level into [Min, Max], and into the field when it had to change.
std::int32_t CorrectedLevel(QLineEdit* Field, std::int32_t Level, int Min, int Max) {
    if (Level < Min || Level > Max) {
        Level = Level < Min ? Min : Max;
        Field->setText(QString::number(Level));
    }
    return Level;
}

} // namespace

template <typename Action>
void TMainWindow::ShowingErrors(Action&& Work) {
    try {
        Work();
    } catch (const std::exception& Failure) {
        ShowErrorBox(BoxesAndDialogs, this, Failure.what());
    }
}

TMainWindow::TMainWindow() : TMainWindow(TOptions{}) {}

TMainWindow::TMainWindow(const TOptions& Options)
    : QMainWindow(nullptr, FixedBorderFlags(Qt::Window, TTitleButtons::MinimiseAndClose)),
      ClientArea(new QWidget(this)), Picture(PlacedPicture(ClientArea)),
      StartLevelLabel(PlacedLabel(ClientArea, StartLabelPlace, "Начальный уровень")),
      EndLevelLabel(PlacedLabel(ClientArea, EndLabelPlace, "Конечный уровень")),
      MiragePriceLabel(PlacedLabel(ClientArea, PriceLabelPlace, "Cтоимость миража:")),
      StartLevelEdit(PlacedField(ClientArea, StartFieldArea, QStringOf(DefaultStartText))),
      StartLevelArrows(PlacedArrows(ClientArea, StartArrowsArea, StartLevelEdit, MinLevel,
                                    MaxStartLevel, MinLevel)),
      EndLevelEdit(PlacedField(ClientArea, EndFieldArea, QStringOf(DefaultEndText))),
      EndLevelArrows(
          PlacedArrows(ClientArea, EndArrowsArea, EndLevelEdit, MinEndLevel, MaxLevel, MaxLevel)),
      MiragePriceEdit(PlacedField(ClientArea, PriceFieldArea, QStringOf(DefaultPriceText),
                                  PriceFieldMaxLength)),
      NoStonesButton(PlacedButton(ClientArea, NoStonesButtonArea, "Без камней")),
      CreationStoneButton(PlacedButton(ClientArea, CreationButtonArea, "Камень мироздания")),
      HeavenlyStoneButton(PlacedButton(ClientArea, HeavenlyButtonArea, "Небесный камень")),
      UndergroundStoneButton(PlacedButton(ClientArea, UndergroundButtonArea, "Подземный камень")),
      ExitButton(PlacedButton(ClientArea, ExitButtonArea, "Выход")),
      CancelButton(PlacedButton(ClientArea, CancelButtonArea, "Отмена")),
      UpperLog(PlacedLog(ClientArea, UpperLogArea)), LowerLog(PlacedLog(ClientArea, LowerLogArea)),
      SaveUpperLogAction(new QAction(QStringOf("&Сохранить верхний лог"), this)),
      SaveLowerLogAction(new QAction(QStringOf("Сохранить &нижний лог"), this)),
      ExitAction(new QAction(QStringOf("&Выход"), this)),
      OddsAction(new QAction(QStringOf("&Шансы и стоимость..."), this)),
      GuideAction(new QAction(QStringOf("&Советник..."), this)),
      AboutAction(new QAction(QStringOf("&О программе"), this)),
      OpenSiteAction(new QAction(QStringOf("Открыть &сайт"), this)),
      OpenForumThreadAction(new QAction(QStringOf("Открыть тему на &форуме"), this)),
      BoxesAndDialogs(Options.Dialogs ? *Options.Dialogs : ProgramDialogs()),
      SaveProgressDelayMs(DefaultProgressDelayMs) {
    setWindowTitle(QStringOf(AppName));
    setWindowIcon(ProgramIcon());
    ApplyWindowLook(ClientArea);
    // Sized to their texts in the window's font, which they have only from here on.
    for (QLabel* Label : {StartLevelLabel, EndLevelLabel, MiragePriceLabel})
        Label->adjustSize();
    NameForScreenReaders();
    ClientArea->setFixedSize(ClientSize);
    setCentralWidget(ClientArea);
    BuildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(NoStonesButton, &QPushButton::clicked, this, [this] { StartRun(rmNoStones); });
    connect(HeavenlyStoneButton, &QPushButton::clicked, this,
            [this] { StartRun(rmHeavenlyStone); });
    connect(UndergroundStoneButton, &QPushButton::clicked, this,
            [this] { StartRun(rmUndergroundStone); });
    connect(CreationStoneButton, &QPushButton::clicked, this,
            [this] { StartRun(rmCreationStone); });
    connect(CancelButton, &QPushButton::clicked, this, &TMainWindow::CancelRun);
    connect(ExitButton, &QPushButton::clicked, this, &TMainWindow::Exit);

    SetTabOrder();
    LetEnterPressButtons(this);
    UpperLog->setFocus();

    adjustSize();
    CentreOnDesktop(this);
    OnCreate(Options);
}

TMainWindow::~TMainWindow() {
    // About windows left open belong to the program and end with it; the
    // odds window reads this window's runs, so it goes first.
    delete Odds.data();
    delete Guide.data();
    for (const QPointer<TAboutWindow>& About : AboutWindows)
        delete About.data();
}

void TMainWindow::BuildMenu() {
    SaveUpperLogAction->setObjectName(QStringLiteral("SaveUpperLogAction"));
    SaveLowerLogAction->setObjectName(QStringLiteral("SaveLowerLogAction"));
    ExitAction->setObjectName(QStringLiteral("ExitAction"));
    OddsAction->setObjectName(QStringLiteral("OddsAction"));
    OddsAction->setShortcut(QKeySequence(Qt::Key_F9));
    GuideAction->setObjectName(QStringLiteral("GuideAction"));
    // F10 opens the menu bar (here, and in Windows and most desktops); F11
    // stands beside the odds window's F9 and is taken by no desktop for
    // itself (F12 is, by the drop-down terminals).
    GuideAction->setShortcut(QKeySequence(Qt::Key_F11));
    AboutAction->setObjectName(QStringLiteral("AboutAction"));
    OpenSiteAction->setObjectName(QStringLiteral("OpenSiteAction"));
    OpenForumThreadAction->setObjectName(QStringLiteral("OpenForumThreadAction"));

    // Each title and item with its underlined letter (Alt+Ф opens "Файл").
    QMenu* File = menuBar()->addMenu(QStringOf("&Файл"));
    File->addAction(SaveUpperLogAction);
    File->addAction(SaveLowerLogAction);
    File->addAction(ExitAction);
    QMenu* Reckoning = menuBar()->addMenu(QStringOf("&Расчёт"));
    Reckoning->addAction(OddsAction);
    Reckoning->addAction(GuideAction);
    QMenu* About = menuBar()->addMenu(QStringOf("&О программе"));
    About->addAction(AboutAction);
    About->addAction(OpenSiteAction);
    About->addAction(OpenForumThreadAction);
    // In the window's font: the desktop's menu font may be one the system
    // lacks, and Wine then draws the menu bar in a serif.
    menuBar()->setFont(WindowFont());
    for (QMenu* Menu : {File, Reckoning, About})
        Menu->setFont(WindowFont());
    LetKeyboardReachMenuBar(menuBar());

    connect(SaveUpperLogAction, &QAction::triggered, this, &TMainWindow::SaveUpperLog);
    connect(SaveLowerLogAction, &QAction::triggered, this, &TMainWindow::SaveLowerLog);
    connect(ExitAction, &QAction::triggered, this, &TMainWindow::Exit);
    connect(OddsAction, &QAction::triggered, this, &TMainWindow::ShowOdds);
    connect(GuideAction, &QAction::triggered, this, &TMainWindow::ShowGuide);
    connect(AboutAction, &QAction::triggered, this, &TMainWindow::ShowAbout);
    connect(OpenSiteAction, &QAction::triggered, this, &TMainWindow::OpenSite);
    connect(OpenForumThreadAction, &QAction::triggered, this, &TMainWindow::OpenForumThread);
}

void TMainWindow::NameForScreenReaders() {
    // The labels name the level fields; the price's label begins with a
    // Latin C and ends in a colon, which a reader would read out as such.
    StartLevelLabel->setBuddy(StartLevelEdit);
    EndLevelLabel->setBuddy(EndLevelEdit);
    MiragePriceEdit->setAccessibleName(QStringOf("Стоимость миража"));
    StartLevelArrows->setAccessibleName(QStringOf("Начальный уровень, стрелки"));
    EndLevelArrows->setAccessibleName(QStringOf("Конечный уровень, стрелки"));
    UpperLog->setAccessibleName(QStringOf("Верхний лог"));
    LowerLog->setAccessibleName(QStringOf("Нижний лог"));
    Picture->setAccessibleName(QStringOf("Картинка"));
}

void TMainWindow::SetTabOrder() {
    QWidget* const Order[] = {UpperLog,
                              StartLevelEdit,
                              EndLevelEdit,
                              CreationStoneButton,
                              NoStonesButton,
                              HeavenlyStoneButton,
                              UndergroundStoneButton,
                              CancelButton,
                              MiragePriceEdit,
                              LowerLog,
                              ExitButton};
    for (std::size_t I = 1; I < std::size(Order); ++I)
        QWidget::setTabOrder(Order[I - 1], Order[I]);
}

void TMainWindow::LoadDeveloperFile(int ProgressDelayMs) {
    // An unreadable file is shown in the error box; the window still needs
    // the rest of its creation. The progress window is gone by then, as it
    // lives only inside the load.
    ShowingErrors([&] {
        // On its own: the main window shows only once the file is in it.
        QProgressDialog Progress(QStringOf(LoadingText).arg(QStringOf(DeveloperFileName)),
                                 QString(), 0, LoadProgressSteps, nullptr,
                                 Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        Progress.setWindowTitle(ApplicationTitle());
        Progress.setCancelButton(nullptr);
        Progress.setMinimumDuration(ProgressDelayMs);
        Progress.setValue(0); // starts its clock
        QElapsedTimer SincePainted;
        UpperLog->LoadFile(QStringOf(DeveloperFileName), [&](std::int64_t Done,
                                                             std::int64_t Total) {
            const int Step = Total > 0 ? int(Done * LoadProgressSteps / Total) : LoadProgressSteps;
            if (Step <= Progress.value())
                return;
            Progress.setValue(Step);
            // The progress window is painted now and then, not at every
            // read, which would cost more than the read; and nothing the
            // user does reaches a window that is still being made.
            if (Progress.isVisible() &&
                (!SincePainted.isValid() || SincePainted.elapsed() >= LoadProgressPaintMs)) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                SincePainted.start();
            }
        });
    });
}

void TMainWindow::SetFirstActivation(TFirstActivation Action) {
    FirstActivation = std::move(Action);
}

void TMainWindow::OnCreate(const TOptions& Options) {
    if (Options.DrawSeed)
        DrawSource().DrawSeed = *Options.DrawSeed;
    else
        DrawSource().SeedFromClock();

    const QFileInfo DeveloperFile(QStringOf(DeveloperFileName));
    if (DeveloperFile.exists() && !DeveloperFile.isDir())
        LoadDeveloperFile(Options.LoadProgressDelayMs);

    SetApplicationTitle(QStringOf(AppTitle));
    IdleFlag = true;
    CancelFlag = false;
    CancelButton->setEnabled(false);
    CheckPending = true;
}

bool TMainWindow::event(QEvent* Event) {
    const bool Handled = QMainWindow::event(Event);
    if (Event->type() == QEvent::WindowActivate)
        OnActivate();
    return Handled;
}

void TMainWindow::OnActivate() {
    if (!CheckPending)
        return;
    // Cleared first: the check itself may show boxes that activate the window again.
    CheckPending = false;
    if (FirstActivation)
        ShowingErrors([&] { FirstActivation(*this); });
}

void TMainWindow::StartRun(TRefineMode Mode) {
    ShowingErrors([&] {
        // Both fields are read before either is corrected.
        std::int32_t Start = FieldInt32(StartLevelEdit);
        std::int32_t End = FieldInt32(EndLevelEdit);
        // Below 0 can only be pasted; it is corrected like the other limits.
        Start = CorrectedLevel(StartLevelEdit, Start, MinLevel, MaxStartLevel);
        End = CorrectedLevel(EndLevelEdit, End, MinEndLevel, MaxLevel);
        if (Start >= End) {
            BoxesAndDialogs.ShowMessage(this, QStringOf(StartNotBelowEndMessage));
            return;
        }

        EnterBusyState(Mode);
        struct TIdleAgain {
            TMainWindow& Window;
            ~TIdleAgain() { Window.EnterIdleState(); }
        } IdleAgain{*this};
        History.NoteStarted(Mode);
        const TClimbOutcome Climb = TRefineRun::Climb(Mode, int(Start), int(End), *this);
        // Kept before the price is read: a climb that got to its end counts
        // even when its summary fails.
        if (Climb.ReachedEnd) {
            History.Add({Mode, int(Start), int(End), Climb.Attempts});
            if (Odds)
                Odds->RunsChanged();
        }
        TRefineRun::Summarise(Mode, Climb.Attempts, *this);
    });
    if (CloseRequested && IdleFlag)
        close();
}

void TMainWindow::EnterBusyState(TRefineMode Mode) {
    IdleFlag = false;
    HoldFocusForRun(ModeButton(Mode));
    for (QPushButton* Mode : ModeButtons())
        Mode->setEnabled(false);
    CancelButton->setEnabled(true);
    Pump.Restart();
}

void TMainWindow::EnterIdleState() {
    for (QPushButton* Mode : ModeButtons())
        Mode->setEnabled(true);
    // Before Cancel goes grey: Qt would hand a disabled Cancel's focus on to
    // the price field.
    GiveFocusBackAfterRun();
    CancelButton->setEnabled(false);
    IdleFlag = true;
    CancelFlag = false;
}

std::array<QPushButton*, 4> TMainWindow::ModeButtons() const {
    return {NoStonesButton, HeavenlyStoneButton, CreationStoneButton, UndergroundStoneButton};
}

QPushButton* TMainWindow::ModeButton(TRefineMode Mode) const {
    switch (Mode) {
    case rmNoStones:
        return NoStonesButton;
    case rmHeavenlyStone:
        return HeavenlyStoneButton;
    case rmUndergroundStone:
        return UndergroundStoneButton;
    case rmCreationStone:
        break;
    }
    return CreationStoneButton;
}

void TMainWindow::HoldFocusForRun(QPushButton* RunButton) {
    // Qt hands the focus of a disabled button on along the tab order, into a
    // field with its text selected, where a digit typed during or after the
    // run would replace it. The window keeps the focus instead, taking no
    // keys, as a disabled button would.
    FocusBeforeRun = RunButton;
    if (RunButton->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void TMainWindow::GiveFocusBackAfterRun() {
    // Back to the button that started the run from where the run left it (the
    // window itself, or Cancel when the user pressed it), unless the user
    // has put it somewhere else meanwhile, as into a log.
    QWidget* const Focus = focusWidget();
    if (FocusBeforeRun && (Focus == this || Focus == CancelButton || Focus == nullptr))
        FocusBeforeRun->setFocus(Qt::OtherFocusReason);
    FocusBeforeRun = nullptr;
}

std::int32_t TMainWindow::ReadPrice() {
    return FieldInt32(MiragePriceEdit);
}

void TMainWindow::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

void TMainWindow::CancelRun() {
    CancelFlag = true;
}

void TMainWindow::Exit() {
    if (IdleFlag) {
        close();
        return;
    }
    CancelFlag = true;
    close();
    QCoreApplication::processEvents();
}

void TMainWindow::closeEvent(QCloseEvent* Event) {
    if (!IdleFlag) {
        // The run goes on; the window closes once it has written its summary.
        CloseRequested = true;
        Event->ignore();
        return;
    }
    CloseRequested = false;
    Event->accept();
    // Its series ends with the program.
    if (Odds)
        Odds->close();
    if (Guide)
        Guide->close();
    emit Closed();
}

void TMainWindow::SaveUpperLog() {
    ShowingErrors([&] { SaveLog(UpperLog, QStringOf(UpperLogFileName), QString()); });
}

void TMainWindow::SaveLowerLog() {
    ShowingErrors(
        [&] { SaveLog(LowerLog, QStringOf(LowerLogFileName), QStringOf(LowerLogNotice)); });
}

void TMainWindow::SaveLog(TLogPane* Pane, const QString& FileName, const QString& Notice) {
    const std::optional<QString> Path = BoxesAndDialogs.AskSavePath(this, FileName);
    if (!Path)
        return;
    if (!Notice.isEmpty())
        BoxesAndDialogs.ShowMessage(this, Notice);

    // A long save shows its progress, keeps the windows painting and can be
    // stopped, leaving the older file as it was; where the file has to be
    // written in place, stopping would leave half of it, so it cannot be.
    QProgressDialog Progress(QStringOf("Сохранение лога..."), QStringOf("Отмена"), 0,
                             SaveProgressSteps, this);
    Progress.setWindowTitle(ApplicationTitle());
    Progress.setWindowModality(Qt::ApplicationModal);
    Progress.setMinimumDuration(SaveProgressDelayMs);
    if (!TLogPane::CanStopSaving(*Path))
        Progress.setCancelButton(nullptr);
    Pane->SaveAsRtf(*Path, [&Progress](std::int64_t Done, std::int64_t Total) {
        if (Total > 0)
            Progress.setValue(int(Done * SaveProgressSteps / Total));
        return !Progress.wasCanceled();
    });
}

void TMainWindow::ShowAbout() {
    auto* About = new TAboutWindow();
    AboutWindows.removeAll(nullptr);
    AboutWindows.append(About);
    About->show();
}

TOddsWindow* TMainWindow::OddsWindow() const {
    return Odds.data();
}

void TMainWindow::ShowOdds() {
    const TOddsStart Fields{StartLevelEdit->text(), EndLevelEdit->text(), MiragePriceEdit->text(),
                            History.LastMode().value_or(rmHeavenlyStone), std::nullopt};
    if (!Odds) {
        Odds = new TOddsWindow(Fields, History);
        Odds->RememberBetweenStarts(MiragePriceEdit->text() != QStringOf(DefaultPriceText),
                                    History.LastMode().has_value());
        Odds->PlaceBeside(this);
        Odds->show();
    } else {
        Odds->TakeMainFields(Fields);
    }
    Odds->raise();
    Odds->activateWindow();
}

TGuideWindow* TMainWindow::GuideWindow() const {
    return Guide.data();
}

void TMainWindow::ShowGuide() {
    if (!Guide) {
        // Where the guide has kept nothing of its own: the prices and the
        // money of the odds window (as it stands where it is open, else as
        // it kept them), the goal and, where the user typed one, the price
        // of this window.
        const TOddsSettings OddsKept = Odds ? Odds->KeptNow() : TOddsSettings::Load();
        const QString Price = MiragePriceEdit->text();
        Guide = new TGuideWindow(
            {EndLevelEdit->text(), OddsKept.BudgetText.value_or(QString()),
             Price != QStringOf(DefaultPriceText) ? Price : OddsKept.PriceText.value_or(Price),
             OddsKept.StonePriceText.value_or(QString())});
        Guide->PlaceBeside(this);
        Guide->show();
    }
    Guide->raise();
    Guide->activateWindow();
}

void TMainWindow::OpenSite() {
    OpenWebAddress(WebSiteAddress);
}

void TMainWindow::OpenForumThread() {
    OpenWebAddress(ForumThreadAddress);
}
