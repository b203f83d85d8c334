// Start-up ("developer.sim", the first activation), the save commands, and
// the program's own boxes.

#include "tests/ui/WindowSupport.h"

#include "base/Errors.h"
#include "tests/support/UnopenableFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

namespace {

// Makes a scratch folder the working folder for the test's length.
class TInWorkingFolder {
public:
    // Folder is declared before Previous, so the scratch folder exists by the time the body moves
    // into it.
    TInWorkingFolder() : Previous(QDir::currentPath()) { QDir::setCurrent(Folder.path()); }
    // The body runs before the members are destroyed, so the process has left the scratch folder
    // when QTemporaryDir removes it. Windows does not remove a folder that is some process's
    // working folder.
    ~TInWorkingFolder() { QDir::setCurrent(Previous); }
    QString Path(const char* Name) const { return Folder.filePath(QString::fromUtf8(Name)); }

private:
    QTemporaryDir Folder;
    QString Previous;
};

// The window is not made in SetUp, because its constructor already loads "developer.sim"; a test
// first prepares that file and then calls Start.
class TStartTest : public ::testing::Test {
protected:
    std::unique_ptr<TMainWindow> Start() {
        // The title is set back for each start, since making a window changes it to AppTitle and a
        // failure during the load is expected under the first one.
        SetApplicationTitle(QString::fromUtf8(AppTitleAtStart));
        return std::make_unique<TMainWindow>(TMainWindow::TOptions{&Dialogs, TestSeed});
    }

    // Windows are locals of the test bodies, so they are gone before the folder and the Dialogs
    // they point to.
    TInWorkingFolder Folder;
    TRecordingDialogs Dialogs;
};

TEST_F(TStartTest, ShowsDeveloperFileFromTheWorkingFolderInTheUpperLog) {
    QFile File(Folder.Path("developer.sim"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    // The newline at the end closes the second line and does not open a third: two lines are
    // expected.
    File.write("Первая строка\nSecond line\n");
    File.close();

    const std::unique_ptr<TMainWindow> Window = Start();
    EXPECT_EQ(TextsOf(*Window->UpperLog),
              (std::vector<std::string>{"Первая строка", "Second line"}));
    EXPECT_EQ(Window->LowerLog->LineCount(), 0);
    EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(TStartTest, UnreadableDeveloperFileIsReportedUnderTheFirstTitleAndStartGoesOn) {
    // Held in an optional so that the obstacle can be lifted by reset() as soon as the constructor
    // has met it, well before the scratch folder is removed.
    std::optional<TUnopenableFile> Unopenable(std::in_place, Folder.Path("developer.sim"));
    ASSERT_TRUE(Unopenable->Made());

    const std::unique_ptr<TMainWindow> Window = Start();
    Unopenable.reset();

    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    const QString Shown = Dialogs.Shown.front();
    // The path may be reported in full or as the bare name; the reason that follows depends on the
    // system, so just its closing full stop is checked.
    EXPECT_TRUE(Shown.startsWith("error: Cannot open file \"" +
                                 QDir::current().filePath("developer.sim") + "\". ") ||
                Shown.startsWith(QStringLiteral("error: Cannot open file \"developer.sim\". ")))
        << Shown.toStdString();
    EXPECT_TRUE(Shown.endsWith(QLatin1Char('.')));
    EXPECT_EQ(Dialogs.Captions.front(), QString::fromUtf8(AppTitleAtStart));

    // The failed load must not cut the constructor short: the final title, the idle state and the
    // pending first activation are all in place.
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8(AppTitle));
    EXPECT_TRUE(Window->IdleFlag);
    EXPECT_FALSE(Window->CancelButton->isEnabled());
    EXPECT_TRUE(Window->CheckPending);
}

namespace {

// Notes every progress window that shows itself, and what stood on the
// screen at that moment.
class TProgressWatch final : public QObject {
public:
    // A filter on the application object sees events before their receivers do, which catches a
    // dialog the test has no pointer to.
    TProgressWatch() { qApp->installEventFilter(this); }
    ~TProgressWatch() override { qApp->removeEventFilter(this); }

    // Plain copies taken at the Show event, because the dialog may be gone by the time the test
    // looks.
    struct TSeen {
        QString Label;
        QString Title;
        bool HasCancelButton;
        bool HasCloseButton;
        bool MainWindowShown;
    };
    std::vector<TSeen> Seen;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* Dialog = qobject_cast<QProgressDialog*>(Watched);
        if (Dialog != nullptr && Event->type() == QEvent::Show) {
            bool MainWindowShown = false;
            // One visible QMainWindow among the top-level widgets is enough to set the flag.
            for (QWidget* Window : QApplication::topLevelWidgets())
                MainWindowShown =
                    MainWindowShown || (Window->inherits("QMainWindow") && Window->isVisible());
            // Any push button below the dialog counts as a Cancel button, whatever its text.
            Seen.push_back({Dialog->labelText(), Dialog->windowTitle(),
                            Dialog->findChild<QPushButton*>() != nullptr,
                            Dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint),
                            MainWindowShown});
        }
        // False lets the event go on to its receiver, so watching changes nothing.
        return false;
    }
};

// Many lines, so that the load takes several reads.
void WriteLongDeveloperFile(const QString& Path) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    // The line takes 37 bytes in UTF-8 (17 Cyrillic letters of two bytes, two spaces, a newline),
    // so the file comes to 22,200,000 bytes.
    const QByteArray Line = QString::fromUtf8("Длинная строка лога\n").toUtf8();
    ASSERT_EQ(File.write(Line.repeated(600'000)), Line.size() * 600'000);
}

} // namespace

TEST_F(TStartTest, ALongLoadShowsItsProgressBeforeTheWindowAppears) {
    WriteLongDeveloperFile(Folder.Path("developer.sim"));
    SetApplicationTitle(QString::fromUtf8(AppTitleAtStart));
    // Installed before the window is made, as the load and its progress window come and go inside
    // the constructor.
    TProgressWatch Watch;
    // Start() leaves the progress delay at its default, so the options are filled in here instead.
    TMainWindow::TOptions Options{&Dialogs, TestSeed};
    Options.LoadProgressDelayMs = 0; // as a load that takes long does
    const auto Window = std::make_unique<TMainWindow>(Options);

    ASSERT_EQ(Watch.Seen.size(), 1u);
    const TProgressWatch::TSeen& Seen = Watch.Seen.front();
    EXPECT_EQ(Seen.Label, QString::fromUtf8("Загрузка developer.sim..."));
    EXPECT_EQ(Seen.Title, QString::fromUtf8(AppTitleAtStart));
    EXPECT_FALSE(Seen.HasCancelButton);
    EXPECT_FALSE(Seen.HasCloseButton);
    EXPECT_FALSE(Seen.MainWindowShown);
    // Once the window is made the file is in its upper log and the progress
    // window is gone.
    EXPECT_EQ(Window->UpperLog->LineCount(), 600'000);
    EXPECT_EQ(Window->UpperLog->LineText(599'999), QString::fromUtf8("Длинная строка лога"));
    // A progress dialog that still exists but is hidden passes; a visible one fails.
    for (QWidget* Shown : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(Shown) != nullptr && Shown->isVisible());
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8(AppTitle));
    EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(TStartTest, AQuickLoadShowsNoProgress) {
    QFile File(Folder.Path("developer.sim"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("short\n");
    File.close();
    TProgressWatch Watch;
    const std::unique_ptr<TMainWindow> Window = Start();
    EXPECT_TRUE(Watch.Seen.empty());
    EXPECT_EQ(TextsOf(*Window->UpperLog), std::vector<std::string>{"short"});
}

TEST_F(TStartTest, FirstActivationRunsItsActionOncePerStart) {
    const std::unique_ptr<TMainWindow> Window = Start();
    int Runs = 0;
    // The nested sendEvent is delivered at once, while the action is still running. The window
    // therefore has to drop its pending state before it calls the action; otherwise the action
    // would start itself over and over.
    Window->SetFirstActivation([&](TMainWindow& Activated) {
        ++Runs;
        EXPECT_EQ(&Activated, Window.get());
        // A box the check shows activates the window again.
        QEvent Again(QEvent::WindowActivate);
        QApplication::sendEvent(&Activated, &Again);
    });
    EXPECT_TRUE(Window->CheckPending);
    // With the nested one this makes four activations for a single run.
    for (int Activation = 0; Activation < 3; ++Activation) {
        QEvent Activate(QEvent::WindowActivate);
        QApplication::sendEvent(Window.get(), &Activate);
    }
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Window->CheckPending);
}

class TSaveTest : public TWindowTest {
protected:
    // Two upper lines in different colours and one lower line; the failed-save test counts on the
    // two.
    void SetUp() override {
        TWindowTest::SetUp();
        Window->AppendUpper("жёлтая", clFailureLine);
        Window->AppendUpper("зелёная", clSuccessLine);
        Window->AppendLower("нижняя");
    }
    QTemporaryDir Folder;
};

// Title bars and task bars get the icon painted for their size, not the
// 256-pixel one scaled down.
TEST_F(TStartTest, TheWindowIconComesInEachSizeItIsPaintedIn) {
    // The window lives only until the end of this statement; the QIcon copy shares the image data
    // and stays valid.
    const QIcon Icon = Start()->windowIcon();
    for (const int Size : {16, 32, 48, 256}) {
        SCOPED_TRACE(Size);
        EXPECT_TRUE(Icon.availableSizes().contains(QSize(Size, Size)));
        const QString File = Size == 256 ? QStringLiteral(":/orvane/icon.png")
                                         : QStringLiteral(":/orvane/icon-%1.png").arg(Size);
        // Both images are brought to one pixel format, so the comparison is about pixels and not
        // about how they are stored.
        const QImage Painted = QImage(File).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(Painted.isNull());
        // The ratio 1.0 asks for exactly Size pixels, even where the screen is scaled.
        EXPECT_EQ(
            Icon.pixmap(QSize(Size, Size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
            Painted);
    }
}

TEST_F(TSaveTest, UpperLogIsSavedToTheChosenFileWithoutANotice) {
    // The name has no suffix on purpose: the file is opened below under exactly this name.
    Dialogs.SavePath = Folder.filePath(QStringLiteral("upper"));
    Window->SaveUpperLogAction->trigger();
    EXPECT_EQ(Dialogs.Shown, std::vector<QString>{QStringLiteral("save: simlogfile.RTF")});
    QFile Saved(*Dialogs.SavePath);
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly)) << "no suffix of its own is added";
    const QByteArray Content = Saved.readAll();
    EXPECT_TRUE(Content.startsWith("{\\rtf"));
}

TEST_F(TSaveTest, LowerLogShowsTheNoticeOnlyOnceANameIsChosen) {
    Window->SaveLowerLogAction->trigger(); // cancelled
    EXPECT_EQ(Dialogs.Shown, std::vector<QString>{QStringLiteral("save: simlogfile2.RTF")});

    Dialogs.Shown.clear();
    Dialogs.SavePath = Folder.filePath(QStringLiteral("lower.rtf"));
    // Starts as true so that a notice that never appears fails the test as well.
    bool SavedBeforeNotice = true;
    Dialogs.WhileShown = [&] {
        // Looks at the notice alone and passes over entries such as "save: ...".
        if (Dialogs.Shown.back().startsWith(QStringLiteral("message:")))
            SavedBeforeNotice = QFile::exists(*Dialogs.SavePath);
    };
    Window->SaveLowerLogAction->trigger();
    EXPECT_EQ(Dialogs.Shown,
              (std::vector<QString>{QStringLiteral("save: simlogfile2.RTF"),
                                    QStringLiteral("message: Обратите внимание, цвет сохраненного "
                                                   "текста - белый.")}));
    // The notice comes after the name is chosen but before the file is written.
    EXPECT_FALSE(SavedBeforeNotice);
    EXPECT_TRUE(QFile::exists(*Dialogs.SavePath));
}

TEST_F(TSaveTest, FileThatCannotBeCreatedIsShownInTheErrorBox) {
    // The parent folder does not exist, so creating the file fails without any need to change
    // permissions.
    const QString Path = Folder.filePath(QStringLiteral("no such folder/upper.rtf"));
    Dialogs.SavePath = Path;
    Window->SaveUpperLogAction->trigger();
    // The first entry is the save dialog, the second the error; the size is asserted because the
    // second is indexed next.
    ASSERT_EQ(Dialogs.Shown.size(), 2u);
    EXPECT_TRUE(Dialogs.Shown[1].startsWith("error: Cannot create file \"" + Path + "\". "))
        << Dialogs.Shown[1].toStdString();
    EXPECT_TRUE(Dialogs.Shown[1].endsWith(QLatin1Char('.')));
    EXPECT_EQ(Window->UpperLog->LineCount(), 2);
}

// A long save shows its progress with Cancel; Cancel keeps the older file.
TEST_F(TSaveTest, LongSaveShowsItsProgressAndCancelKeepsTheOlderFile) {
    // With the two lines from SetUp the log holds 400,002, enough for the save to run through
    // several passes of the event loop.
    for (int I = 0; I < 400000; ++I)
        Window->AppendUpper("Не удалось усовершенствовать.", clFailureLine);
    // With no delay the progress window does not depend on how fast the machine writes.
    Window->SetSaveProgressDelay(0);
    const QString Path = Folder.filePath(QStringLiteral("simlogfile.RTF"));
    {
        QFile Older(Path);
        ASSERT_TRUE(Older.open(QIODevice::WriteOnly));
        Older.write("older log");
    }
    Dialogs.SavePath = Path;

    QString ShownLabel;
    int WindowPaints = 0;
    struct TPaintCounter : QObject {
        int& Count;
        explicit TPaintCounter(int& Count) : Count(Count) {}
        bool eventFilter(QObject*, QEvent* Event) override {
            // The comparison adds 1 for a paint event and 0 for others.
            Count += Event->type() == QEvent::Paint;
            return false;
        }
    } Counter(WindowPaints);
    Window->show();
    // Lets the first paint of the shown window pass before the filter goes in, so that the count
    // is about paints during the save.
    QCoreApplication::processEvents();
    Window->UpperLog->viewport()->installEventFilter(&Counter);
    QTimer Watch;
    // This runs only if the save itself lets the event loop turn, since trigger() does not return
    // until the save is over.
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        for (QWidget* Top : QApplication::topLevelWidgets()) {
            auto* Progress = qobject_cast<QProgressDialog*>(Top);
            if (!Progress || !Progress->isVisible())
                continue;
            ShownLabel = Progress->labelText();
            // Cancelled once the window has shown that it still paints.
            if (WindowPaints == 0) {
                // The first look just requests a repaint and leaves; the paint arrives in a later
                // pass, and the look after it presses Cancel.
                Window->UpperLog->viewport()->update();
                continue;
            }
            if (auto* Cancel = Progress->findChild<QPushButton*>()) {
                EXPECT_EQ(Cancel->text(), QStringLiteral("Отмена"));
                Cancel->click();
            }
        }
    });
    Watch.start(0);
    Window->SaveUpperLogAction->trigger();
    // Stopped here so that the second save below is not cancelled too.
    Watch.stop();

    EXPECT_EQ(ShownLabel, QStringLiteral("Сохранение лога..."));
    EXPECT_GT(WindowPaints, 0) << "the window paints while the save goes on";
    // Cancelling brings up neither an error nor a notice.
    EXPECT_EQ(Dialogs.Shown, std::vector<QString>{QStringLiteral("save: simlogfile.RTF")});
    {
        // Closed again before the next save: Windows replaces no open file.
        QFile Kept(Path);
        ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(Kept.readAll(), QByteArray("older log"));
    }
    // Hidden files are listed as well, so a partly written file left beside the old one would show
    // up.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("simlogfile.RTF")});

    // Not cancelled, the same save replaces it.
    Dialogs.Shown.clear();
    Window->SaveUpperLogAction->trigger();
    EXPECT_EQ(Dialogs.Shown, std::vector<QString>{QStringLiteral("save: simlogfile.RTF")});
    // Reading the file back into a fresh pane shows that the whole log was written, not only that
    // the old text is gone.
    TLogPane Loaded;
    Loaded.LoadFile(Path);
    EXPECT_EQ(Loaded.LineCount(), Window->UpperLog->LineCount());
}

// Looks at the box the program shows once it is up, then presses its OK.
struct TSeenBox {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    Qt::TextFormat Format = Qt::AutoText;
};

// Call it before the box is opened: the box blocks its caller, and the zero timer fires inside the
// box's own event loop. Seen is held by reference and must outlive that moment.
void InspectNextBox(TSeenBox& Seen) {
    QTimer::singleShot(0, [&Seen] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(Box, nullptr);
        Seen = {Box->windowTitle(), Box->text(), Box->icon(), Box->textFormat()};
        Box->button(QMessageBox::Ok)->click();
    });
}

TEST(ProgramBoxes, ErrorBoxHasTheTitleTheErrorIconAFullStopAndPlainText) {
    SetApplicationTitle(QString::fromUtf8(AppTitle));
    TSeenBox Seen;
    InspectNextBox(Seen);
    // The text lacks a full stop and has one added; the tags must come back as typed, which plain
    // text format ensures.
    ShowErrorBox(ProgramDialogs(), nullptr, "<b>Failed</b> to Save Stream");
    EXPECT_EQ(Seen.Caption, QString::fromUtf8(AppTitle));
    EXPECT_EQ(Seen.Text, QStringLiteral("<b>Failed</b> to Save Stream."));
    EXPECT_EQ(Seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(Seen.Format, Qt::PlainText);

    InspectNextBox(Seen);
    // A text that already ends in a full stop does not get a second one.
    ShowErrorBox(ProgramDialogs(), nullptr, "Already ends.");
    EXPECT_EQ(Seen.Text, QStringLiteral("Already ends."));

    // Seen still holds the Critical icon of the error boxes, so NoIcon below can only come from
    // this notice.
    InspectNextBox(Seen);
    ProgramDialogs().ShowMessage(nullptr, QStringLiteral("Notice"));
    EXPECT_EQ(Seen.Caption, QString::fromUtf8(AppTitle));
    EXPECT_EQ(Seen.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(Seen.Format, Qt::PlainText);
}

// Throws from its event handler, as a handler that leaves a failure uncaught.
class TThrowingObject : public QObject {
public:
    bool event(QEvent* Event) override {
        // Other events take the normal path, so only the one posted by the test fails.
        if (Event->type() == QEvent::User)
            throw EConvertError("''q'' is not a valid integer value");
        return QObject::event(Event);
    }
};

TEST(ProgramBoxes, FailureReachingTheEventLoopIsShownAndTheLoopGoesOn) {
    SetApplicationTitle(QString::fromUtf8(AppTitle));
    TThrowingObject Thrower;
    TSeenBox Seen;
    // The queue owns the posted event. Its handler throws during processEvents below; the box that
    // follows runs its own loop, in which the inspection timer presses OK.
    QCoreApplication::postEvent(&Thrower, new QEvent(QEvent::User));
    InspectNextBox(Seen);
    bool LaterEventDelivered = false;
    QTimer::singleShot(0, [&] { LaterEventDelivered = true; });
    // The exception must be caught on its way here, or it would leave processEvents and fail the
    // test. The second pass gives the later timer another chance to fire.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Seen.Text, QStringLiteral("''q'' is not a valid integer value."));
    EXPECT_EQ(Seen.Icon, QMessageBox::Critical);
    EXPECT_TRUE(LaterEventDelivered);
}

} // namespace

namespace {

struct TSeenSaveDialog {
    // Kept to compare the two calls by address; the tests do not use the dialog through it.
    QFileDialog* Dialog = nullptr;
    QStringList Filters;
    QString DefaultSuffix;
    // Starts as true so that a dialog nobody looked at fails the check for false.
    bool AsksBeforeReplacing = true;
    QStringList Offered;
};

// Looks at the save dialog once it is up, then chooses Answer or cancels.
void InspectNextSaveDialog(TSeenSaveDialog& Seen, const QString& Answer) {
    // Answer is copied because the timer fires later, inside the dialog's loop; Seen is a
    // reference and must still exist then.
    QTimer::singleShot(0, [&Seen, Answer] {
        auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Seen = {Dialog, Dialog->nameFilters(), Dialog->defaultSuffix(),
                !Dialog->testOption(QFileDialog::DontConfirmOverwrite), Dialog->selectedFiles()};
        if (Answer.isEmpty()) {
            Dialog->reject();
        } else {
            // This is the object name of the name field in Qt's own file dialog; a native system
            // dialog has no such child.
            auto* Name = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(Name, nullptr);
            Name->setText(Answer);
            // accept() is protected in QFileDialog, so it is invoked by name as a slot.
            QMetaObject::invokeMethod(Dialog, "accept");
        }
    });
}

TEST(ProgramBoxes, BothLogsShareOneSaveDialogWithOneFilterAndNoSuffixOfItsOwn) {
    QTemporaryDir Folder;
    QWidget Owner;
    TSeenSaveDialog First;
    InspectNextSaveDialog(First, QString());
    // A rejected dialog gives nullopt, not an empty path.
    EXPECT_EQ(ProgramDialogs().AskSavePath(&Owner, QStringLiteral("simlogfile.RTF")), std::nullopt);
    EXPECT_EQ(First.Filters, QStringList{QStringLiteral(".rtf (*.rtf)")});
    EXPECT_TRUE(First.DefaultSuffix.isEmpty());
    EXPECT_FALSE(First.AsksBeforeReplacing);
    ASSERT_EQ(First.Offered.size(), 1);
    EXPECT_TRUE(First.Offered.front().endsWith(QStringLiteral("/simlogfile.RTF")));

    TSeenSaveDialog Second;
    // No suffix is given, so the returned path also shows that none was added.
    const QString Chosen = Folder.filePath(QStringLiteral("lower"));
    InspectNextSaveDialog(Second, Chosen);
    EXPECT_EQ(ProgramDialogs().AskSavePath(&Owner, QStringLiteral("simlogfile2.RTF")), Chosen);
    // The same address means the dialog is kept and reused; the name offered must nevertheless be
    // the one of the second call.
    EXPECT_EQ(Second.Dialog, First.Dialog);
    ASSERT_EQ(Second.Offered.size(), 1);
    EXPECT_TRUE(Second.Offered.front().endsWith(QStringLiteral("/simlogfile2.RTF")));
}

} // namespace
