// Qt's own texts in Russian: the save dialog, the standard buttons and the
// fields' context menu, and where the translation is looked for.

#include "ui/controls/Dialogs.h"
#include "ui/controls/DigitEdit.h"
#include "ui/look/QtTranslations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <memory>

// Readable failures: gtest would print a QString as its bytes.
inline void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

const QString CatalogueFile = QStringLiteral("qtbase_ru.qm");

QString SystemCatalogue() {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(CatalogueFile);
}

QString SaveAsText() {
    return QCoreApplication::translate("QFileDialog", "Save As");
}

// The file the installed translation came from; empty when none is installed.
QString InstalledCatalogue() {
    const QList<QTranslator*> Installed = qApp->findChildren<QTranslator*>();
    return Installed.size() == 1 ? Installed.front()->filePath() : QString();
}

// Every message Qt logs while it is alive.
class TMessageCatcher {
public:
    TMessageCatcher() : Previous(qInstallMessageHandler(&Catch)) { Messages().clear(); }
    ~TMessageCatcher() { qInstallMessageHandler(Previous); }
    static QStringList& Messages() {
        static QStringList Caught;
        return Caught;
    }

private:
    static void Catch(QtMsgType, const QMessageLogContext&, const QString& Text) {
        Messages().push_back(Text);
    }
    QtMessageHandler Previous;
};

// Each test starts and ends with Qt in English.
class QtTranslationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(SystemCatalogue())) << "qt6-translations-l10n is not installed";
        RemoveTranslations();
    }
    void TearDown() override { RemoveTranslations(); }

    static void RemoveTranslations() {
        // A translator leaves the application as it is deleted.
        qDeleteAll(qApp->findChildren<QTranslator*>());
        ASSERT_EQ(SaveAsText(), QStringLiteral("Save As"));
    }

    // A folder holding a copy of Qt's Russian catalogue.
    static std::unique_ptr<QTemporaryDir> FolderWithCatalogue() {
        auto Folder = std::make_unique<QTemporaryDir>();
        EXPECT_TRUE(QFile::copy(SystemCatalogue(), Folder->filePath(CatalogueFile)));
        return Folder;
    }
};

struct TSeenSaveDialog {
    bool Native = true;
    QString Title;
    QString LookIn;
    QString FileName;
    QString FileType;
    QStringList Buttons;
};

TEST_F(QtTranslationsTest, TheProgramsSaveDialogSpeaksRussian) {
    ASSERT_TRUE(InstallQtTranslations(*qApp, QtTranslationFolders()));

    TSeenSaveDialog Seen;
    QTimer::singleShot(0, [&Seen] {
        auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        auto Label = [Dialog](const char* Name) {
            const auto* Found = Dialog->findChild<QLabel*>(QString::fromLatin1(Name));
            return Found ? Found->text() : QString();
        };
        Seen.Native = !Dialog->testOption(QFileDialog::DontUseNativeDialog);
        Seen.Title = Dialog->windowTitle();
        Seen.LookIn = Label("lookInLabel");
        Seen.FileName = Label("fileNameLabel");
        Seen.FileType = Label("fileTypeLabel");
        if (const auto* Box = Dialog->findChild<QDialogButtonBox*>())
            for (const QAbstractButton* Button : Box->buttons())
                Seen.Buttons.push_back(Button->text());
        Dialog->reject();
    });
    QWidget Owner;
    EXPECT_EQ(ProgramDialogs().AskSavePath(&Owner, QStringLiteral("simlogfile.RTF")), std::nullopt);

    // Qt's own dialog: a desktop's native one would follow the user's locale.
    EXPECT_FALSE(Seen.Native);
    EXPECT_EQ(Seen.Title, QStringLiteral("Сохранить как"));
    EXPECT_EQ(Seen.LookIn, QStringLiteral("Перейти к:"));
    EXPECT_EQ(Seen.FileName, QStringLiteral("&Имя файла:"));
    EXPECT_EQ(Seen.FileType, QStringLiteral("Типы файлов:"));
    EXPECT_EQ(Seen.Buttons, (QStringList{QStringLiteral("&Сохранить"), QStringLiteral("Отмена")}));
}

// What the save dialog showed while it was up.
struct TSeenFolder {
    QString Folder;
    QString FolderKind;
    QStringList Headings;
    bool ColumnsWhole = false;
};

// Looks at the save dialog once it is up and its folder is read, then saves
// to SaveTo or, where it is empty, cancels.
void LookAtTheSaveDialog(TSeenFolder& Seen, const QString& SaveTo) {
    QTimer::singleShot(0, [&Seen, SaveTo] {
        auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Seen.Folder = Dialog->directory().absolutePath();
        auto* Details = Dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(Details, nullptr);
        const QAbstractItemModel* Files = Details->model();
        const QModelIndex Root = Details->rootIndex();
        // The folder is read on a thread of Qt's.
        const bool Read = QTest::qWaitFor([&] { return Files->rowCount(Root) > 0; }, 10000);
        EXPECT_TRUE(Read) << "the folder's entries never came";
        QApplication::processEvents();
        for (int Column = 0; Column < Files->columnCount(Root); ++Column)
            Seen.Headings.push_back(Files->headerData(Column, Qt::Horizontal).toString());
        Seen.ColumnsWhole = true;
        for (int Row = 0; Row < Files->rowCount(Root); ++Row) {
            const QModelIndex Kind = Files->index(Row, 2, Root);
            if (Files->index(Row, 0, Root).data().toString() == QStringLiteral("Сохранения"))
                Seen.FolderKind = Kind.data().toString();
            for (int Column = 1; Column < Files->columnCount(Root); ++Column)
                Seen.ColumnsWhole =
                    Seen.ColumnsWhole && Details->columnWidth(Column) >=
                                             Details->fontMetrics().horizontalAdvance(
                                                 Files->index(Row, Column, Root).data().toString());
        }
        if (SaveTo.isEmpty()) {
            Dialog->reject();
            return;
        }
        Dialog->selectFile(SaveTo);
        QMetaObject::invokeMethod(Dialog, "accept");
    });
}

// It starts in the user's documents, not the working folder, then where the
// last save went; its columns name the kinds of files in Russian and hold
// what they show.
TEST_F(QtTranslationsTest, TheSaveDialogStartsInTheDocumentsThenTheLastFolder) {
    ASSERT_TRUE(InstallQtTranslations(*qApp, QtTranslationFolders()));
    const QTemporaryDir Home;
#ifndef Q_OS_WIN
    // A home of the test's own, whose documents are "Documents" in it.
    const QByteArray HomeBefore = qgetenv("HOME");
    const QByteArray ConfigBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", Home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", Home.filePath(QStringLiteral(".config")).toUtf8());
#endif
    const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(Documents));
    const QString Saves = QDir(Documents).filePath(QStringLiteral("Сохранения"));
    ASSERT_TRUE(QDir().mkpath(Saves));
    const QString Elsewhere = Home.filePath(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(Elsewhere));
    ASSERT_TRUE(
        QFile(QDir(Elsewhere).filePath(QStringLiteral("old.rtf"))).open(QIODevice::WriteOnly));

    QWidget Owner;
    TSeenFolder First;
    LookAtTheSaveDialog(First, QDir(Elsewhere).filePath(QStringLiteral("simlogfile.RTF")));
    const auto Saved = ProgramDialogs().AskSavePath(&Owner, QStringLiteral("simlogfile.RTF"));
    TSeenFolder Second;
    LookAtTheSaveDialog(Second, QString());
    const auto Cancelled = ProgramDialogs().AskSavePath(&Owner, QStringLiteral("simlogfile2.RTF"));
#ifndef Q_OS_WIN
    qputenv("HOME", HomeBefore);
    if (ConfigBefore.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", ConfigBefore);
#endif

    EXPECT_EQ(First.Folder, QDir(Documents).absolutePath());
    EXPECT_NE(First.Folder, QDir::currentPath());
    EXPECT_EQ(First.FolderKind, QStringLiteral("Папка"));
    EXPECT_EQ(First.Headings,
              (QStringList{QStringLiteral("Имя"), QStringLiteral("Размер"), QStringLiteral("Тип"),
                           QStringLiteral("Дата изменения")}));
    EXPECT_TRUE(First.ColumnsWhole) << "every size, type and date whole";
    ASSERT_TRUE(Saved.has_value());
    EXPECT_EQ(QFileInfo(*Saved).absolutePath(), QDir(Elsewhere).absolutePath());
    EXPECT_EQ(Second.Folder, QDir(Elsewhere).absolutePath()) << "where the last save went";
    EXPECT_TRUE(Second.ColumnsWhole);
    EXPECT_EQ(Cancelled, std::nullopt);
}

TEST_F(QtTranslationsTest, StandardButtonsAndTheFieldsContextMenuSpeakRussian) {
    ASSERT_TRUE(InstallQtTranslations(*qApp, QtTranslationFolders()));

    const QDialogButtonBox Buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                   QDialogButtonBox::Close);
    EXPECT_EQ(Buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(Buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("Закрыть"));

    TDigitEdit Field;
    const std::unique_ptr<QMenu> Menu(Field.createStandardContextMenu());
    QStringList Items;
    for (const QAction* Item : Menu->actions())
        if (!Item->isSeparator())
            Items.push_back(Item->text().section(QLatin1Char('\t'), 0, 0));
    EXPECT_EQ(Items,
              (QStringList{QStringLiteral("&Отменить действие"),
                           QStringLiteral("&Повторить действие"), QStringLiteral("&Вырезать"),
                           QStringLiteral("&Копировать"), QStringLiteral("В&ставить"),
                           QStringLiteral("Удалить"), QStringLiteral("Выделить всё")}));
}

// A self-contained build carries the catalogue in "translations" beside the
// program; that copy wins over Qt's own folder.
TEST_F(QtTranslationsTest, TheFolderBesideTheProgramComesFirst) {
    const QDir Bundled(QDir(QCoreApplication::applicationDirPath()).filePath("translations"));
    ASSERT_TRUE(Bundled.mkpath(QStringLiteral(".")));
    QFile::remove(Bundled.filePath(CatalogueFile));
    const bool Copied = QFile::copy(SystemCatalogue(), Bundled.filePath(CatalogueFile));
    const bool Installed = Copied && InstallQtTranslations(*qApp, QtTranslationFolders());
    const QString From = InstalledCatalogue();
    QDir(Bundled).removeRecursively();

    ASSERT_TRUE(Copied);
    EXPECT_TRUE(Installed);
    EXPECT_EQ(QFileInfo(From).absolutePath(), Bundled.absolutePath());
    EXPECT_EQ(SaveAsText(), QStringLiteral("Сохранить как"));
}

TEST_F(QtTranslationsTest, AFolderWithoutTheCatalogueIsPassedOver) {
    const QTemporaryDir Empty;
    const auto Holder = FolderWithCatalogue();
    EXPECT_TRUE(InstallQtTranslations(*qApp, {Empty.path(), Holder->path()}));
    EXPECT_EQ(InstalledCatalogue(), Holder->filePath(CatalogueFile));
    EXPECT_EQ(SaveAsText(), QStringLiteral("Сохранить как"));
}

// No catalogue anywhere: Qt stays English and nothing is said. An empty
// entry does not stand for the working folder, even one that has the file.
TEST_F(QtTranslationsTest, WithoutTheCatalogueQtStaysEnglishAndSaysNothing) {
    const QTemporaryDir Empty;
    const auto Working = FolderWithCatalogue();
    const QString WorkingBefore = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Working->path()));
    bool Installed = true;
    {
        const TMessageCatcher Catcher;
        Installed = InstallQtTranslations(
            *qApp, {QString(), Empty.path(), Empty.filePath(QStringLiteral("missing"))});
        EXPECT_TRUE(TMessageCatcher::Messages().isEmpty())
            << TMessageCatcher::Messages().join('\n').toStdString();
    }
    QDir::setCurrent(WorkingBefore);

    EXPECT_FALSE(Installed);
    EXPECT_TRUE(qApp->findChildren<QTranslator*>().isEmpty());
    EXPECT_EQ(SaveAsText(), QStringLiteral("Save As"));
}

} // namespace
