// Makes the pictures of the program's windows that the README shows, so that
// they can be made again after any change of the look:
//   screenshots <folder>
// Each window is made as a user meets it, with a fixed DrawSeed, on the
// offscreen platform unless QT_QPA_PLATFORM names another, and grabbed as it
// paints itself: the client area with the menu bar, without the frame that a
// desktop would draw around it.

#include "base/AppIdentity.h"
#include "run/DrawSource.h"
#include "run/NullRunHost.h"
#include "run/RefineRun.h"
#include "ui/aboutwindow/AboutWindow.h"
#include "ui/controls/ApplicationTitle.h"
#include "ui/controls/DigitEdit.h"
#include "ui/guidewindow/GuideFields.h"
#include "ui/guidewindow/GuideOptions.h"
#include "ui/guidewindow/GuideWindow.h"
#include "ui/guidewindow/ResultButtons.h"
#include "ui/look/WindowLook.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/oddswindow/BudgetPanel.h"
#include "ui/oddswindow/BudgetSeriesPanel.h"
#include "ui/oddswindow/MoneyGoalPanel.h"
#include "ui/oddswindow/OddsInputs.h"
#include "ui/oddswindow/OddsWindow.h"
#include "ui/oddswindow/PlanPanel.h"
#include "ui/oddswindow/SeriesPanel.h"
#include "ui/updatewindow/UpdateWindow.h"
#include "update/CheckFileKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QIcon>
#include <QImageWriter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr std::uint32_t PictureSeed = 1375;
// The pictures go into the repository: each stays small.
constexpr qint64 MaxPictureBytes = 300 * 1024;

// The odds window's tabs: the chart, the plans, the budget.
constexpr int PlansTab = 1;
constexpr int BudgetTab = 2;

// The short run the main window shows: enough lines to fill the upper log.
constexpr const char* RunStartLevel = "0";
constexpr const char* RunEndLevel = "7";

// The newer build the update window offers.
constexpr const char* OfferedCheckFile = "[Update]\n"
                                         "Build=138\n"
                                         "FileName=orvane-sim-2.1.138.zip\n"
                                         "Size=1,2 МБ\n";

struct TShot {
    const char* FileName;
    // Makes the window in the state the picture shows; Scratch is a folder
    // for the files it reads.
    std::function<std::unique_ptr<QWidget>(const QDir& Scratch)> Make;
};

std::unique_ptr<QWidget> MainWindowAfterARun(const QDir&) {
    auto Window = std::make_unique<TMainWindow>(TMainWindow::TOptions{.DrawSeed = PictureSeed});
    Window->show();
    Window->StartLevelEdit->setText(QString::fromUtf8(RunStartLevel));
    Window->EndLevelEdit->setText(QString::fromUtf8(RunEndLevel));
    Window->HeavenlyStoneButton->click();
    return Window;
}

// An odds window of the climb from Start to End at mirages of 40 000, kept
// when it closes, its series from the pictures' seed.
std::unique_ptr<TOddsWindow> OddsWindowOf(const char* Start, const char* End, TRefineMode Mode,
                                          const TRunHistory& Runs) {
    auto Window =
        std::make_unique<TOddsWindow>(TOddsStart{QString::fromUtf8(Start), QString::fromUtf8(End),
                                                 QStringLiteral("40000"), Mode, PictureSeed},
                                      Runs);
    Window->setAttribute(Qt::WA_DeleteOnClose, false);
    return Window;
}

// Serves the events until Done.
void ServeUntil(const std::function<bool()>& Done) {
    while (!Done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The odds window of a session with two runs of its climb behind it, after
// a series: the table, the chart with the runs and the histogram.
std::unique_ptr<QWidget> OddsWindowAfterASeries(const QDir&) {
    static TRunHistory Runs;
    DrawSource().DrawSeed = PictureSeed;
    TNullRunHost Host;
    for (int Run = 0; Run < 2; ++Run)
        Runs.Add(
            {rmHeavenlyStone, 0, 12, TRefineRun::Climb(rmHeavenlyStone, 0, 12, Host).Attempts});
    auto Window = OddsWindowOf("0", "12", rmHeavenlyStone, Runs);
    Window->show();
    bool Ended = false;
    QObject::connect(Window.get(), &TOddsWindow::SeriesEnded, [&Ended] { Ended = true; });
    Window->Series->Controls->StartButton->click();
    ServeUntil([&Ended] { return Ended; });
    return Window;
}

// The odds window with a stone price: the cheapest plan 0 -> 12 with its
// saving, and the frontier with the price's row marked.
std::unique_ptr<QWidget> OddsWindowWithThePlans(const QDir&) {
    static const TRunHistory NoRuns;
    auto Window = OddsWindowOf("0", "12", rmCreationStone, NoRuns);
    Window->Plans->StonePriceEdit->setText(QStringLiteral("1000000"));
    Window->Tabs->setCurrentIndex(PlansTab);
    return Window;
}

// The best chance within a budget, 0 -> 10 with 100 000 000 at stones of
// 200 000: the chances side by side, the map, and a series under the plan.
std::unique_ptr<QWidget> OddsWindowWithTheBudget(const QDir&) {
    static const TRunHistory NoRuns;
    auto Window = OddsWindowOf("0", "10", rmUndergroundStone, NoRuns);
    Window->Inputs->BudgetEdit->setText(QStringLiteral("100000000"));
    Window->Plans->StonePriceEdit->setText(QStringLiteral("200000"));
    Window->Tabs->setCurrentIndex(BudgetTab);
    Window->show();
    // The panel looks for the sweep's answer on a timer, which wakes the
    // loop.
    ServeUntil([&Window] { return Window->Budget->Answer() != nullptr; });
    bool Ended = false;
    QObject::connect(Window->BudgetSeries, &TBudgetSeriesPanel::Ended, [&Ended] { Ended = true; });
    Window->BudgetSeries->Controls->StartButton->click();
    ServeUntil([&Ended] { return Ended; });
    return Window;
}

// The money a chance needs, 0 -> 10 at stones of 200 000: the sums for 90,
// 50 and 99 % and the curve of the chance against the money.
std::unique_ptr<QWidget> OddsWindowWithTheMoneyForAChance(const QDir&) {
    static const TRunHistory NoRuns;
    auto Window = OddsWindowOf("0", "10", rmUndergroundStone, NoRuns);
    Window->Plans->StonePriceEdit->setText(QStringLiteral("200000"));
    Window->Tabs->setCurrentIndex(BudgetTab);
    Window->BudgetTabs->setCurrentWidget(Window->MoneyGoal);
    Window->show();
    ServeUntil([&Window] { return Window->MoneyGoal->Answer() != nullptr; });
    return Window;
}

// The guide of a player at +7 of 0 -> 10 with 30 000 000, stones at
// 200 000, after three results told, warning under 20 %; nothing of the
// user's kept state.
std::unique_ptr<QWidget> GuideWindowAfterThreeResults(const QDir&) {
    TGuideWindow::TSetup Setup;
    Setup.Remembers = false;
    auto Window = std::make_unique<TGuideWindow>(
        TGuideStart{QStringLiteral("10"), QStringLiteral("30000000"), QStringLiteral("40000"),
                    QStringLiteral("200000")},
        std::move(Setup));
    Window->setAttribute(Qt::WA_DeleteOnClose, false);
    Window->Options->WarnBox->setChecked(true);
    Window->Options->WarningPercentEdit->setText(QStringLiteral("20"));
    Window->Fields->LevelEdit->setText(QStringLiteral("7"));
    for (QPushButton* Result : {Window->Results->SuccessButton, Window->Results->FailureButton,
                                Window->Results->SuccessButton})
        Result->click();
    return Window;
}

std::unique_ptr<QWidget> AboutWindow(const QDir&) {
    return std::make_unique<TAboutWindow>();
}

std::unique_ptr<QWidget> UpdateWindowOffer(const QDir& Scratch) {
    QFile CheckFile(Scratch.filePath(QString::fromUtf8(CheckFileName)));
    if (!CheckFile.open(QIODevice::WriteOnly) || CheckFile.write(OfferedCheckFile) < 0)
        return nullptr;
    CheckFile.close();
    return std::make_unique<TUpdateWindow>(
        TUpdateFolders::ProgramFolder(QFile::encodeName(Scratch.path()).toStdString()));
}

// The pictures, in the order the README shows them; a new window adds its
// line here.
const TShot Shots[] = {
    {"main-window.png", MainWindowAfterARun},
    {"odds-window.png", OddsWindowAfterASeries},
    {"odds-window-plans.png", OddsWindowWithThePlans},
    {"odds-window-budget.png", OddsWindowWithTheBudget},
    {"odds-window-money.png", OddsWindowWithTheMoneyForAChance},
    {"guide-window.png", GuideWindowAfterThreeResults},
    {"about-window.png", AboutWindow},
    {"update-window.png", UpdateWindowOffer},
};

// The pictures show the program's usual look only where the window font is
// one the windows ask for, not whatever the system puts in its place.
bool WindowFontAtHand() {
    const QFont Asked = WindowFont();
    const QString Found = QFontInfo(Asked).family();
    if (Asked.families().contains(Found))
        return true;
    std::fprintf(stderr,
                 "screenshots: none of the window fonts (%s) is installed, only %s: install "
                 "fonts-liberation2\n",
                 qPrintable(Asked.families().join(QStringLiteral(", "))), qPrintable(Found));
    return false;
}

bool SavePicture(QWidget& Window, const QString& Path) {
    Window.show();
    QCoreApplication::processEvents();
    const QImage Picture = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImageWriter Writer(Path, "png");
    // zlib's strongest compression.
    Writer.setQuality(0);
    if (!Writer.write(Picture)) {
        std::fprintf(stderr, "screenshots: cannot write %s: %s\n", qPrintable(Path),
                     qPrintable(Writer.errorString()));
        return false;
    }
    const qint64 Bytes = QFileInfo(Path).size();
    std::printf("%s: %d x %d, %lld bytes\n", qPrintable(Path), Picture.width(), Picture.height(),
                static_cast<long long>(Bytes));
    if (Bytes > MaxPictureBytes) {
        std::fprintf(stderr, "screenshots: %s is larger than %lld bytes\n", qPrintable(Path),
                     static_cast<long long>(MaxPictureBytes));
        return false;
    }
    return true;
}

} // namespace

int main(int Count, char** Arguments) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(Count, Arguments);
    if (Count != 2) {
        std::fprintf(stderr, "usage: screenshots <folder>\n");
        return 2;
    }
    Application.setWindowIcon(QIcon(QStringLiteral(":/orvane/icon.png")));
    SetApplicationTitle(QString::fromUtf8(AppTitle));
    if (!WindowFontAtHand())
        return 1;

    const QDir Folder(QString::fromLocal8Bit(Arguments[1]));
    QTemporaryDir Scratch;
    if (!Folder.mkpath(QStringLiteral(".")) || !Scratch.isValid()) {
        std::fprintf(stderr, "screenshots: no folder to work in\n");
        return 1;
    }
    // Every picture is made, even after one that failed.
    bool AllMade = true;
    for (const TShot& Shot : Shots) {
        const std::unique_ptr<QWidget> Window = Shot.Make(QDir(Scratch.path()));
        AllMade = Window &&
                  SavePicture(*Window, Folder.filePath(QString::fromUtf8(Shot.FileName))) &&
                  AllMade;
    }
    return AllMade ? 0 : 1;
}
