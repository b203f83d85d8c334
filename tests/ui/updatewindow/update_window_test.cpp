/*
 * Checks what a user sees and what lies on the disk when an update is offered, fetched and
 * reported, from the progress bar up to a whole check against a local HTTP server. The fixture
 * writes a check file, builds the window on it and then clicks; the click returns only once the
 * download has ended, so labels and folders are read right after it. Calls that block in a modal
 * window need their answer arranged beforehand through WhenModalShows. The QApplication made in
 * main carries the widgets, timers and modal loops.
 */
#include "base/AppIdentity.h"
#include "ui/updatewindow/DownloadProgressReceiver.h"
#include "ui/updatewindow/UpdateCheckWindowHost.h"
#include "ui/updatewindow/UpdateWindow.h"
#include "update/CheckFile.h"
#include "update/UpdateCheck.h"

#include "tests/update/LocalHttpServer.h"
#include "tests/update/TestFolder.h"
#include "tests/update/TestLimits.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using namespace std::chrono_literals;

constexpr TDownloadLimits TestLimits = TestDownloadLimits();

// Decodes as UTF-8 whatever the locale, so the Cyrillic literals compare equal to the window's
// texts on each platform.
QString Q(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

// Runs Action on the next modal window once it is up, as a user would. A
// window still waiting after the deadline is closed, so that a test that
// would hang fails instead.
void WhenModalShows(std::function<void(QWidget*)> Action) {
    // The timer ticks only while an event loop runs, so this returns at once and must be called
    // before the call that blocks; the modal window's own loop then drives the polling. Without a
    // parent, the timer has to delete itself.
    auto* Poll = new QTimer;
    auto Deadline = std::chrono::steady_clock::now() + 10s;
    QObject::connect(Poll, &QTimer::timeout, [Poll, Action, Deadline] {
        if (QWidget* Modal = QApplication::activeModalWidget()) {
            // Stopped before Action runs: Action may process events itself, as a download does,
            // and a further tick would run it a second time. deleteLater, not delete, because this
            // code is called from the timer's own signal.
            Poll->stop();
            Poll->deleteLater();
            Action(Modal);
        } else if (std::chrono::steady_clock::now() > Deadline) {
            Poll->stop();
            Poll->deleteLater();
            ADD_FAILURE() << "no modal window showed up";
        }
    });
    Poll->start(5);
}

// Gives nothing back because ASSERT_NE needs a void function; it leaves here before a null Box is
// used.
void ClickOk(QWidget* Modal) {
    auto* Box = qobject_cast<QMessageBox*>(Modal);
    ASSERT_NE(Box, nullptr);
    Box->button(QMessageBox::Ok)->click();
}

// Looks at the top-level widgets of the whole application, so a window left shown by an earlier
// test would count too. That is why tests that call show() hide or close their window at the end.
bool AnyWindowVisible() {
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isVisible())
            return true;
    return false;
}

// A 64-bit pair as the download reports it, and the int pair the bar must show for it.
struct TScaleCase {
    std::uint64_t Progress;
    std::uint64_t ProgressMax;
    int BarMaximum;
    int BarValue;
};

TEST(DownloadProgressReceiver, SetsMaximumThenPositionScalingPast31Bits) {
    // Up to 0x7FFFFFFF, the largest int, both numbers pass unchanged. Above it both lose the same
    // count of low bits until the maximum fits: 2^32 needs a shift by 2, as 2^31 is still too
    // large, giving 2^30 and, for 2^31, 2^29. The full 64-bit maximum is shifted by 33, which
    // leaves 0x7FFFFFFF, and (2^63)+5 becomes 0x40000000.
    const TScaleCase Cases[] = {
        {50, 100, 100, 50},
        {100, 100, 100, 100},
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
        {1ull << 31, 1ull << 32, 1 << 30, 1 << 29},
        {3ull << 40, 4ull << 40, 1 << 30, 3 << 28},
        {(1ull << 63) + 5, ~0ull, 0x7FFFFFFF, 0x40000000},
    };
    for (const TScaleCase& Case : Cases) {
        // A new bar for each case starts with Qt's range of 0 to 100. QProgressBar ignores a value
        // outside its range, so a position set before the maximum would be lost in the cases with
        // large numbers.
        QProgressBar Bar;
        TDownloadProgressReceiver Receiver(&Bar);
        Receiver.OnProgress(Case.Progress, Case.ProgressMax);
        EXPECT_EQ(Bar.maximum(), Case.BarMaximum) << Case.ProgressMax;
        EXPECT_EQ(Bar.value(), Case.BarValue) << Case.Progress;
    }
}

TEST(DownloadProgressReceiver, UnknownSizeShowsABusyBarAndAGoneBarIsIgnored) {
    auto* Bar = new QProgressBar;
    TDownloadProgressReceiver Receiver(Bar);
    // A ProgressMax of 0 means the size is not known; Qt draws a bar whose minimum and maximum are
    // both 0 as busy.
    Receiver.OnProgress(5000, 0);
    EXPECT_EQ(Bar->maximum(), 0);
    EXPECT_EQ(Bar->minimum(), 0);
    // The bar is on the heap so that it can go before the receiver does. The call after this has
    // no expectation: it passes by not touching the deleted widget.
    delete Bar;
    Receiver.OnProgress(1, 2);
}

// Googletest builds this fixture anew for each test and each parameter, so the server's record of
// requests and both folders start empty. The program's folder and the working folder are separate,
// which shows which of the two a file was written to or removed from.
class UpdateWindow : public testing::Test {
protected:
    // UpdateSection follows directly after the Build line, so it must consist of whole lines; they
    // belong to [Update] unless they open a section of their own. Call this before MakeWindow,
    // whose offer text is there as soon as the window is built.
    void WriteCheckFile(const std::string& UpdateSection) {
        CheckFile = "[Update]\nBuild=138\n" + UpdateSection;
        Program.Write(CheckFileName, CheckFile);
    }
    std::unique_ptr<TUpdateWindow> MakeWindow() {
        // Check file and update share one folder here; tests that need two folders build their
        // window themselves.
        return std::make_unique<TUpdateWindow>(TUpdateFolders::ProgramFolder(Program.Path),
                                               TestLimits, Working.Path);
    }
    // Clicks "Скачать" and checks what every outcome shares.
    void Download(TUpdateWindow& Window) {
        // click() runs the whole download before it returns, so the checks below see the finished
        // state. The download button stays disabled after success and failure alike: another
        // attempt takes a new window.
        Window.DownloadButton->click();
        EXPECT_FALSE(Window.DownloadButton->isEnabled());
        EXPECT_TRUE(Window.CloseButton->isEnabled());
        EXPECT_EQ(Window.CloseButton->text(), Q("Закрыть"));
    }

    TLocalHttpServer Server;
    TTestFolder Program;
    TTestFolder Working;
    // The text last written, against which a failed download compares the file byte for byte.
    std::string CheckFile;
};

TEST_F(UpdateWindow, OffersTheUpdateNamedInTheCheckFile) {
    WriteCheckFile("FileName=sim2.zip\nSize=\"12 МБ\"\n");
    const auto Window = MakeWindow();
    EXPECT_EQ(Window->windowTitle(), Q("Обновление"));
    EXPECT_EQ(Window->size(), QSize(337, 131));
    EXPECT_EQ(Window->OfferLabel->text(), Q("Доступно обновление (sim2.zip 12 МБ)"));
    EXPECT_EQ(Window->StatusLabel->text(), QString());
    EXPECT_EQ(Window->DownloadButton->text(), Q("Скачать"));
    EXPECT_EQ(Window->CloseButton->text(), Q("Не скачивать"));
    EXPECT_EQ(Window->DownloadButton->geometry(), QRect(120, 27, 113, 25));
    EXPECT_EQ(Window->CloseButton->geometry(), QRect(120, 58, 113, 25));
    EXPECT_EQ(Window->DownloadProgressBar->geometry(), QRect(8, 109, 321, 14));
    EXPECT_FALSE(Window->DownloadButton->isDefault());
    EXPECT_FALSE(Window->CloseButton->isDefault());
    Window->show();
    // Asks the window for its focus child, which is set even when the window is not the active
    // one; QApplication::focusWidget() would need activation.
    EXPECT_EQ(Window->focusWidget(), Window->DownloadButton);
}

TEST_F(UpdateWindow, MissingNameAndSizeReadAsErrorAndMarkupStaysText) {
    // With no FileName and no Size line, each of the two reads as the word "error".
    WriteCheckFile("");
    EXPECT_EQ(MakeWindow()->OfferLabel->text(), Q("Доступно обновление (error error)"));

    // A QLabel left at its automatic format would render such a text as markup instead of showing
    // it; both values come from the check file.
    WriteCheckFile("FileName=<b>x</b>\nSize=<img src=a>\n");
    const auto Window = MakeWindow();
    EXPECT_EQ(Window->OfferLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(Window->OfferLabel->text(), Q("Доступно обновление (<b>x</b> <img src=a>)"));
}

TEST_F(UpdateWindow, DownloadsIntoTheProgramFolderUnderTheBareName) {
    const std::string Update = PatternBytes(768 * 1024);
    // 768 KiB in steps of 64 KiB makes 12 steps, and the pauses give the bar time to report
    // positions in between.
    Server.ServeSlowly("/files/sim2.zip", Update, 64 * 1024, 10ms);
    // Of the name only the part after the last backslash counts, on Linux as well: the file must
    // land in the program's folder as sim2.zip, not two folders up.
    WriteCheckFile("FileName=..\\..\\other\\sim2.zip\nSize=1 MB\nDownloadLink=" +
                   Server.Url("/files/sim2.zip") + "\n");
    // A file of the same name is already there and must be replaced by the new one.
    Program.Write("sim2.zip", "older build");
    const auto Window = MakeWindow();
    std::vector<int> Positions;
    QObject::connect(Window->DownloadProgressBar, &QProgressBar::valueChanged,
                     [&](int Value) { Positions.push_back(Value); });

    Download(*Window);

    EXPECT_EQ(Window->StatusLabel->text(),
              Q("Обновление было успешно загружено в папку с программой."));
    EXPECT_EQ(Program.Read("sim2.zip"), Update);
    // The exact list also shows that no temporary file of the download stays behind.
    EXPECT_EQ(Program.Names(), std::vector<std::string>{"sim2.zip"}) << "check file deleted";
    // 786432 bytes fit an int, so the bar counts plain bytes without scaling.
    EXPECT_EQ(Window->DownloadProgressBar->maximum(), int(Update.size()));
    EXPECT_EQ(Window->DownloadProgressBar->value(), int(Update.size()));
    // Leaves out 0 and the final value, which a bar that jumped straight to the end would show
    // too.
    const auto Midway = std::count_if(Positions.begin(), Positions.end(),
                                      [&](int P) { return P > 0 && P < int(Update.size()); });
    EXPECT_GE(Midway, 2) << "the bar moves during the download";
}

// A program folder the user may not write: the check file sits in the
// user's cache folder and the update goes to the download folder, made where
// it is missing; the status says where the file went, the home folder as "~".
TEST_F(UpdateWindow, DownloadsIntoTheUsersFolderAndSaysWhere) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes the home folder from the user's profile, which no test can move";
#endif
    TTestFolder Home;
    const TUpdateFolders Folders{.CheckFileFolder = Home / "cache",
                                 .UpdateFileFolder = Home / "Загрузки",
                                 .UpdateInProgramFolder = false};
    // Only the cache folder is made here; the download folder is left for the window to create.
    std::filesystem::create_directories(Folders.CheckFileFolder);
    Server.ServeFile("/u", "new build");
    std::ofstream(Folders.CheckFileFolder / CheckFileName)
        << "[Update]\nBuild=138\nFileName=sim2.zip\nSize=9 B\nDownloadLink=" << Server.Url("/u")
        << "\n";
    // The "~" in the status stands for HOME, so it points at the test's folder while the window is
    // built and used. It is put back before the later checks, and the check in between does not
    // leave the test when it fails.
    const QByteArray RealHome = qgetenv("HOME");
    qputenv("HOME", Utf8FromPath(Home.Path).c_str());
    TUpdateWindow Window(Folders, TestLimits, Working.Path);
    EXPECT_EQ(Window.OfferLabel->text(), Q("Доступно обновление (sim2.zip 9 B)"));

    Download(Window);
    qputenv("HOME", RealHome);

    const QString Saved = Q("Файл сохранён: ~/Загрузки/sim2.zip");
    const QString Status = Window.StatusLabel->text();
    // Whether both sentences fit depends on the machine's font, so either form is right, as long
    // as it fits the label.
    EXPECT_TRUE(Status == Saved ||
                Status == Q("Обновление было успешно загружено в папку с программой. ") + Saved)
        << Status.toStdString();
    EXPECT_LE(Window.StatusLabel->fontMetrics().horizontalAdvance(Status),
              Window.StatusLabel->width());
    // The tooltip has room for everything: both sentences and the path in full, without the "~".
    EXPECT_EQ(Window.StatusLabel->toolTip(),
              Q("Обновление было успешно загружено в папку с программой.\nФайл сохранён: ") +
                  Q(Utf8FromPath(Home / "Загрузки" / "sim2.zip").c_str()));
    EXPECT_EQ(Home.Read("Загрузки/sim2.zip"), "new build");
    EXPECT_TRUE(std::filesystem::is_empty(Folders.CheckFileFolder)) << "check file deleted";
    EXPECT_TRUE(Program.Names().empty());
}

// The widths are measured with the same metrics the function gets, so the limits hold for any
// font: both sentences at exactly their width, the second alone from one pixel less down to its
// own width, and below that a shortened path.
TEST(DoneStatusText, PutsThePathAfterTheUsualTextOrInItsPlaceAndShortensIt) {
    QLabel Label;
    const QFontMetrics Metrics = Label.fontMetrics();
    const QString Done = Q("Обновление было успешно загружено в папку с программой.");
    const QString Path = Q("/home/user/Загрузки/sim2.zip");
    const QString Saved = Q("Файл сохранён: ") + Path;
    const QString Both = Done + QLatin1Char(' ') + Saved;
    const int BothWidth = Metrics.horizontalAdvance(Both);
    const int SavedWidth = Metrics.horizontalAdvance(Saved);

    // Ten pixels are too few for the sentence, yet it comes back whole: for the program's folder
    // the width plays no part.
    EXPECT_EQ(DoneStatusText(true, Path, Metrics, 10), Done) << "the program's folder";
    EXPECT_EQ(DoneStatusText(false, Path, Metrics, BothWidth), Both);
    EXPECT_EQ(DoneStatusText(false, Path, Metrics, BothWidth - 1), Saved);
    EXPECT_EQ(DoneStatusText(false, Path, Metrics, SavedWidth), Saved);

    // The cut falls inside the path, so the beginning of the path and the file name both stay
    // readable around the ellipsis.
    const QString Short = DoneStatusText(false, Path, Metrics, SavedWidth - 1);
    EXPECT_TRUE(Short.startsWith(Q("Файл сохранён: /home"))) << Short.toStdString();
    EXPECT_TRUE(Short.endsWith(Q("sim2.zip"))) << Short.toStdString();
    EXPECT_TRUE(Short.contains(QChar(0x2026))) << Short.toStdString();
    EXPECT_LE(Metrics.horizontalAdvance(Short), SavedWidth - 1);
}

TEST_F(UpdateWindow, WithoutAFileNameTheUpdateIsStoredAsError) {
    Server.ServeFile("/u", "update");
    // A missing FileName line reads as "error", and that word then serves as the file's name. A
    // line that is there but empty is refused instead; see the case NameIsEmpty.
    WriteCheckFile("DownloadLink=" + Server.Url("/u") + "\n");
    Download(*MakeWindow());
    EXPECT_EQ(Program.Read("error"), "update");
}

// Published SHA-256 test vector: the digest of "abc".
constexpr const char* AbcSha256 =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST_F(UpdateWindow, KeepsAnUpdateWithTheDigestTheCheckFileGivesInEitherCase) {
    Server.ServeFile("/u", "abc");
    for (const QString& Digest : {Q(AbcSha256), Q(AbcSha256).toUpper()}) {
        // Written again in each round, since a successful download deletes the check file. The
        // second round also replaces the sim2.zip of the first.
        WriteCheckFile("FileName=sim2.zip\nSha256=" + Digest.toStdString() +
                       "\nDownloadLink=" + Server.Url("/u") + "\n");
        const auto Window = MakeWindow();
        Download(*Window);
        EXPECT_EQ(Window->StatusLabel->text(),
                  Q("Обновление было успешно загружено в папку с программой."));
        EXPECT_EQ(Program.Names(), std::vector<std::string>{"sim2.zip"}) << "check file deleted";
        EXPECT_EQ(Program.Read("sim2.zip"), "abc");
    }
}

// Windows' narrow names are in its ANSI code page, which holds no Cyrillic
// letters where the code page is Western.
TEST_F(UpdateWindow, SaysWhereTheUpdateWentInAFolderNamedInCyrillic) {
    Server.ServeFile("/u", "new build");
    TTestFolder User("Пользователь-");
    for (const bool InProgramFolder : {true, false}) {
        // In the first round both files share one folder; in the second the update goes to a
        // folder that does not exist yet.
        const TUpdateFolders Folders{.CheckFileFolder = User / "Программа",
                                     .UpdateFileFolder =
                                         User / (InProgramFolder ? "Программа" : "Загрузки"),
                                     .UpdateInProgramFolder = InProgramFolder};
        std::filesystem::create_directories(Folders.CheckFileFolder);
        std::ofstream(Folders.CheckFileFolder / CheckFileName)
            << "[Update]\nBuild=138\nFileName=обновление.zip\nDownloadLink=" << Server.Url("/u")
            << "\n";
        TUpdateWindow Window(Folders, TestLimits, Working.Path);

        Download(Window);

        const QString Done = Q("Обновление было успешно загружено в папку с программой.");
        // Built from UTF-8 explicitly; a path made from a plain narrow string would be read in the
        // code page on Windows.
        const std::filesystem::path Saved =
            Folders.UpdateFileFolder / PathFromUtf8("обновление.zip");
        EXPECT_TRUE(std::filesystem::exists(Saved));
        if (InProgramFolder) {
            EXPECT_EQ(Window.StatusLabel->text(), Done);
            continue;
        }
        const QString Shown = QDir::toNativeSeparators(Q(Utf8FromPath(Saved).c_str()));
        const QString Where = Q("Файл сохранён: ");
        EXPECT_EQ(Window.StatusLabel->toolTip().toStdString(),
                  (Done + QLatin1Char('\n') + Where + Shown).toStdString());
        // The whole path where it fits, else shortened in its middle.
        const QString Status = Window.StatusLabel->text();
        // The length of the temporary folder's path and the font differ between machines, so each
        // of the three forms may appear.
        EXPECT_TRUE(Status == Done + QLatin1Char(' ') + Where + Shown || Status == Where + Shown ||
                    (Status.startsWith(Where) && Status.contains(QChar(0x2026))))
            << Status.toStdString();
    }
}

// One way for a download to fail. UpdateSection is a function because the parameters are made
// before a fixture exists, and the links need the running server's address.
struct TFailureCase {
    const char* Name;
    // Scripts the server and gives the [Update] lines past Build.
    std::function<std::string(TLocalHttpServer&)> UpdateSection;
    // False where the check file alone rules the download out, so the server must not see a single
    // request.
    bool Requested = true;
};

// Googletest finds this by the argument's type; otherwise it would print the struct as raw bytes.
void PrintTo(const TFailureCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UpdateWindowFailure : public UpdateWindow,
                            public testing::WithParamInterface<TFailureCase> {};

TEST_P(UpdateWindowFailure, ReportsTheErrorAndKeepsTheOlderFile) {
    WriteCheckFile(GetParam().UpdateSection(Server));
    Program.Write("sim2.zip", "older build");
    // Taken with the check file and the older update in place. The same list afterwards means that
    // nothing was removed and no partial file was left.
    const std::vector<std::string> Before = Program.Names();
    const auto Window = MakeWindow();

    Download(*Window);

    EXPECT_EQ(Window->StatusLabel->text(), Q("Ошибка при загрузке."));
    EXPECT_EQ(Program.Read("sim2.zip"), "older build");
    EXPECT_EQ(Program.Read(CheckFileName), CheckFile);
    EXPECT_EQ(Program.Names(), Before);
    // Tells a refusal before any traffic from a failure during it.
    EXPECT_EQ(Server.Requests().empty(), !GetParam().Requested);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateWindowFailure,
    testing::Values(
        TFailureCase{"NoDownloadLink", [](TLocalHttpServer&) { return "FileName=sim2.zip\n"; },
                     false},
        TFailureCase{"NotFound",
                     [](TLocalHttpServer& S) {
                         // Nothing is served under this path.
                         return "FileName=sim2.zip\nDownloadLink=" + S.Url("/gone") + "\n";
                     }},
        TFailureCase{"ServerError",
                     [](TLocalHttpServer& S) {
                         S.ServeStatus("/u", 500);
                         return "FileName=sim2.zip\nDownloadLink=" + S.Url("/u") + "\n";
                     }},
        TFailureCase{"StallMidFile",
                     [](TLocalHttpServer& S) {
                         // The transfer stops without an end, so the time limits handed to the
                         // window have to finish it.
                         S.ServeStall("/u", PatternBytes(1000), 40);
                         return "FileName=sim2.zip\nDownloadLink=" + S.Url("/u") + "\n";
                     }},
        TFailureCase{"ClosedMidFile",
                     [](TLocalHttpServer& S) {
                         // Half of the body arrives; it must not pass for the whole file.
                         S.ServeCut("/u", PatternBytes(100000), 50000);
                         return "FileName=sim2.zip\nDownloadLink=" + S.Url("/u") + "\n";
                     }},
        TFailureCase{"RedirectToLocalFile",
                     [](TLocalHttpServer& S) {
                         // Following this redirect would store a file of the local machine as the
                         // update. The request for /u itself still counts, so Requested stays
                         // true.
                         S.ServeRedirect("/u", "file:///etc/passwd");
                         return "FileName=sim2.zip\nDownloadLink=" + S.Url("/u") + "\n";
                     }},
        TFailureCase{"NameIsFolderUp",
                     [](TLocalHttpServer& S) {
                         // The last part of this name is "..", a folder and not a file. The server
                         // would answer, so only the check of the name stops the download.
                         S.ServeFile("/u", "x");
                         return "FileName=../..\nDownloadLink=" + S.Url("/u") + "\n";
                     },
                     false},
        TFailureCase{"NameIsEmpty",
                     [](TLocalHttpServer& S) {
                         S.ServeFile("/u", "x");
                         return "FileName=\nDownloadLink=" + S.Url("/u") + "\n";
                     },
                     false},
        TFailureCase{"AnotherDigest",
                     [](TLocalHttpServer& S) {
                         // One letter away from "abc", so the transfer succeeds and the digest
                         // does not match. That is known only after the last byte, and the older
                         // file must still be whole then.
                         S.ServeFile("/u", "abd");
                         return "FileName=sim2.zip\nSha256=" + std::string(AbcSha256) +
                                "\nDownloadLink=" + S.Url("/u") + "\n";
                     }},
        // No file has a digest that is none: nothing is fetched.
        TFailureCase{"DigestNotHex",
                     [](TLocalHttpServer& S) {
                         // Dropping the first digit and adding "g" keeps the length at 64, so a
                         // check of the length alone would not catch it.
                         S.ServeFile("/u", "abc");
                         return "FileName=sim2.zip\nSha256=" + std::string(AbcSha256).substr(1) +
                                "g\nDownloadLink=" + S.Url("/u") + "\n";
                     },
                     false},
        TFailureCase{"DigestEmpty",
                     [](TLocalHttpServer& S) {
                         // An empty digest counts as a wrong one; only a check file without the
                         // Sha256 line is taken without a comparison.
                         S.ServeFile("/u", "abc");
                         return "FileName=sim2.zip\nSha256=\nDownloadLink=" + S.Url("/u") + "\n";
                     },
                     false},
        TFailureCase{"NameIsTheCheckFile",
                     [](TLocalHttpServer& S) {
                         // An update stored under this name would replace the check file that
                         // describes it.
                         S.ServeFile("/u", "x");
                         return "FileName=update.sim\nDownloadLink=" + S.Url("/u") + "\n";
                     },
                     false}),
    [](const testing::TestParamInfo<TFailureCase>& Info) { return Info.param.Name; });

TEST_F(UpdateWindow, ClosingByTheUserRemovesUpCheckFromTheWorkingFolder) {
    WriteCheckFile("");
    Working.Write("up_check.sim", "x");
    {
        const auto Window = MakeWindow();
        // Set up first, because ShowModal does not return until the window is closed.
        WhenModalShows([&](QWidget*) { Window->CloseButton->click(); });
        Window->ShowModal(TModalShow::WaitForUser);
        EXPECT_FALSE(Window->isVisible());
        EXPECT_FALSE(Working.Has("up_check.sim"));
        EXPECT_TRUE(Program.Has(CheckFileName)) << "declining keeps the check file";
    }
    Working.Write("up_check.sim", "x");
    {
        const auto Window = MakeWindow();
        WhenModalShows([&](QWidget*) { Window->close(); }); // the close box
        Window->ShowModal(TModalShow::WaitForUser);
        EXPECT_FALSE(Working.Has("up_check.sim"));
    }
    Working.Write("up_check.sim", "x");
    {
        // The failed download comes before the window is shown; closing it afterwards must remove
        // the file just as declining does.
        const auto Window = MakeWindow();
        Download(*Window);                                               // fails: no link
        WhenModalShows([&](QWidget*) { Window->CloseButton->click(); }); // "Закрыть"
        Window->ShowModal(TModalShow::WaitForUser);
        EXPECT_FALSE(Working.Has("up_check.sim"));
    }
}

TEST_F(UpdateWindow, ClosingByItselfKeepsUpCheckAndEscapeDoesNothing) {
    WriteCheckFile("");
    Working.Write("up_check.sim", "x");
    const auto Window = MakeWindow();
    // Closed by the program and not by the user, so the file in the working folder stays.
    Window->ShowModal(TModalShow::CloseAtOnce);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_TRUE(Working.Has("up_check.sim"));

    Window->show();
    QKeyEvent Escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once and does not take the event over, so it may live on the stack;
    // postEvent in the next test needs one from the heap.
    QApplication::sendEvent(Window.get(), &Escape);
    EXPECT_TRUE(Window->isVisible());
    // hide() sends no close event, so the window's handling of a close is not run at the end of
    // the test.
    Window->hide();
}

TEST_F(UpdateWindow, CannotBeClosedWhileDownloading) {
    Server.ServeFile("/u", "update");
    WriteCheckFile("FileName=sim2.zip\nDownloadLink=" + Server.Url("/u") + "\n");
    Working.Write("up_check.sim", "x");
    const auto Window = MakeWindow();
    Window->show();
    // Reaches the window while it processes events before the download.
    QCoreApplication::postEvent(Window.get(), new QCloseEvent);

    Download(*Window);

    // The close request that came in during the download was refused: the window is still up, and
    // the file a user's closing would remove is still there.
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Working.Has("up_check.sim"));
    EXPECT_EQ(Program.Read("sim2.zip"), "update");
    Window->hide();
}

TEST_F(UpdateWindow, EnterPressesTheFocusedButtonAndNeitherBecomesTheDefault) {
    WriteCheckFile("FileName=sim2.zip\n"); // no link: the download fails at once
    const auto Window = MakeWindow();
    Window->show();
    QApplication::setActiveWindow(Window.get());
    // Key presses go to the focused widget of the active window, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    ASSERT_EQ(QApplication::focusWidget(), Window->DownloadButton);
    EXPECT_FALSE(Window->DownloadButton->isDefault());

    // Sent to the native window and not to a button, so that the focus decides which button is
    // pressed. The keypad's Enter and the main Return are different keys to Qt; each is tried
    // once.
    QTest::keyClick(Window->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Window->StatusLabel->text(), Q("Ошибка при загрузке."));
    // The download button is disabled by now, so the focus has moved on and the next key closes
    // the window.
    ASSERT_EQ(QApplication::focusWidget(), Window->CloseButton);
    EXPECT_FALSE(Window->CloseButton->isDefault());

    QTest::keyClick(Window->windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(Window->isVisible());
}

TEST(ProgramMessage, WaitsForOkWithThePlainTextAndTheTitle) {
    QString Seen;
    WhenModalShows([&](QWidget* Modal) {
        auto* Box = qobject_cast<QMessageBox*>(Modal);
        ASSERT_NE(Box, nullptr);
        EXPECT_EQ(Box->windowTitle(), Q(AppTitle));
        EXPECT_EQ(Box->textFormat(), Qt::PlainText);
        // Copied while the box is up; the check waits until ShowProgramMessage has returned.
        Seen = Box->text();
        ClickOk(Box);
    });
    ShowProgramMessage(nullptr, "<b>Сервер</b> закрыт", TModalShow::WaitForUser);
    EXPECT_EQ(Seen, Q("<b>Сервер</b> закрыт"));
}

TEST(ProgramMessage, ClosesAtOnceAfterTheRequestToEnd) {
    // Nobody is set to answer this box: had it waited for OK, the call would not come back.
    ShowProgramMessage(nullptr, "bye", TModalShow::CloseAtOnce);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(AnyWindowVisible());
}

// The whole check with the program's boxes and update window.
class WholeCheck : public testing::Test {
protected:
    TUpdateCheckWindowHost MakeHost() {
        // The callbacks only record what was asked of the program, so a request to quit ends
        // nothing here. They hold this, so the host must not outlive the fixture; the line's text
        // is copied out of its string_view.
        return TUpdateCheckWindowHost(
            {.Owner = nullptr,
             .ClearCheckPending = [this] { CheckPending = false; },
             .AppendUpperLine = [this](std::string_view Text) { Lines.emplace_back(Text); },
             .RequestQuit = [this] { ++QuitRequests; }},
            TestLimits);
    }
    // Blocks until the last window of the check is closed, so any answer has to be arranged before
    // it.
    void Run() {
        TUpdateCheckWindowHost Host = MakeHost();
        TUpdateCheck::Run(Host, Server.Url("/update.sim"),
                          TUpdateFolders::ProgramFolder(Program.Path), TestLimits);
    }

    TLocalHttpServer Server;
    TTestFolder Program;
    // Starts as true so that the clearing shows.
    bool CheckPending = true;
    std::vector<std::string> Lines;
    int QuitRequests = 0;
};

TEST_F(WholeCheck, TerminateWaitsForTheReasonThenClosesEverythingAtOnce) {
    // The file asks for the end, for a message and for an update together, to show that what
    // follows the reason box no longer waits for the user.
    Server.ServeFile("/update.sim", "[Terminate]\nTerminate=1\n[Update]\nShowMessage=1\n"
                                    "Message=m\nBuild=138\nDownloadLink=" +
                                        Server.Url("/u") + "\n");
    QString Reason;
    // Answers one window only; a later one that waited would keep Run from returning.
    WhenModalShows([&](QWidget* Modal) {
        Reason = qobject_cast<QMessageBox*>(Modal)->text();
        EXPECT_EQ(QuitRequests, 0) << "the program ends after the reason box";
        ClickOk(Modal);
    });

    Run();

    EXPECT_EQ(Reason, Q("программа отключена ее автором"));
    EXPECT_EQ(QuitRequests, 1);
    EXPECT_FALSE(CheckPending);
    EXPECT_EQ(Lines, (std::vector<std::string>{"Проверка обновлений...", "Доступно обновление"}));
    EXPECT_FALSE(AnyWindowVisible());
    EXPECT_TRUE(Program.Has(CheckFileName));
    EXPECT_EQ(Server.Requests(), std::vector<std::string>{"/update.sim"}) << "no update fetched";
}

TEST_F(WholeCheck, AnnouncedUpdateIsDownloadedFromTheWindow) {
    Server.ServeFile("/u", "new build");
    // 0x8A is 8 * 16 + 10 = 138, the build the other tests give in decimal: the number may be
    // hexadecimal too.
    Server.ServeFile("/update.sim", "[Update]\nBuild=0x8A\nFileName=sim2.zip\nSize=9 B\n"
                                    "DownloadLink=" +
                                        Server.Url("/u") + "\n");
    QString Offer;
    QString Status;
    WhenModalShows([&](QWidget* Modal) {
        auto* Window = qobject_cast<TUpdateWindow*>(Modal);
        ASSERT_NE(Window, nullptr);
        Offer = Window->OfferLabel->text();
        // The download is over when click() returns, so the status on the next line is the final
        // one. The texts are copied because the window is gone once Run returns.
        Window->DownloadButton->click();
        Status = Window->StatusLabel->text();
        Window->CloseButton->click();
    });

    Run();

    EXPECT_EQ(Offer, Q("Доступно обновление (sim2.zip 9 B)"));
    EXPECT_EQ(Status, Q("Обновление было успешно загружено в папку с программой."));
    EXPECT_EQ(Program.Names(), std::vector<std::string>{"sim2.zip"});
    EXPECT_EQ(Program.Read("sim2.zip"), "new build");
    EXPECT_EQ(QuitRequests, 0);
}

} // namespace

int main(int Count, char** Arguments) {
    // Lets the tests run without a display unless the caller chose a platform. It must come before
    // the QApplication, which loads the platform plugin as it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes Qt's own options out of the arguments before googletest reads the rest, and lives
    // until the last test has ended, as widgets need it.
    QApplication Application(Count, Arguments);
    testing::InitGoogleTest(&Count, Arguments);
    return RUN_ALL_TESTS();
}
