#include "ui/controls/Dialogs.h"

#include "ui/controls/ApplicationTitle.h"
#include "ui/look/QtText.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTreeView>

namespace {

// Save dialog: one filter, no suffix of its own, and no overwrite question,
// because a log replaces an existing file without asking.
const QString RtfFilter = QStringLiteral(".rtf (*.rtf)");
// Room for the file names and the columns beside them.
constexpr QSize SaveDialogSize{760, 460};

// Where a save starts while none has been made: the user's documents, else
// the home folder; never the working folder, which a player rarely knows.
QString FirstSaveFolder() {
    const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !Documents.isEmpty() && QFileInfo(Documents).isDir() ? Documents : QDir::homePath();
}

// The detail view's columns beside the names (size, type, date) as wide as
// what they hold, so that a date is never cut; the names take the rest.
void FitDetailColumns(QFileDialog& Dialog) {
    auto* Details = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!Details)
        return;
    QHeaderView* Header = Details->header();
    Header->setStretchLastSection(false);
    Header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int Column = 1; Column < Header->count(); ++Column)
        Header->setSectionResizeMode(Column, QHeaderView::ResizeToContents);
}

class TQtDialogs final : public TDialogs {
public:
    void ShowMessage(QWidget* Owner, const QString& Text) override {
        ShowBox(Owner, QMessageBox::NoIcon, Text);
    }

    void ShowError(QWidget* Owner, const QString& Text) override {
        ShowBox(Owner, QMessageBox::Critical, Text);
    }

    std::optional<QString> AskSavePath(QWidget* Owner, const QString& FileName) override {
        QFileDialog& Dialog = SaveDialog(Owner);
        // The folder of the last save, in this session, where it still is.
        Dialog.setDirectory(!LastFolder.isEmpty() && QFileInfo(LastFolder).isDir()
                                ? LastFolder
                                : FirstSaveFolder());
        Dialog.selectFile(FileName);
        if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString Chosen = Dialog.selectedFiles().constFirst();
        LastFolder = QFileInfo(Chosen).absolutePath();
        return Chosen;
    }

private:
    static void ShowBox(QWidget* Owner, QMessageBox::Icon Icon, const QString& Text) {
        QMessageBox Box(Icon, ApplicationTitle(), Text, QMessageBox::Ok, Owner);
        // Texts can come from files and the network: never read them as markup.
        Box.setTextFormat(Qt::PlainText);
        Box.setWindowModality(Qt::ApplicationModal);
        Box.exec();
    }

    QFileDialog& SaveDialog(QWidget* Owner) {
        if (!Dialog) {
            Dialog = new QFileDialog(Owner);
            // Qt's own dialog speaks the program's Russian; a desktop's
            // native one would follow the user's locale.
            Dialog->setOption(QFileDialog::DontUseNativeDialog);
            Dialog->setAcceptMode(QFileDialog::AcceptSave);
            Dialog->setFileMode(QFileDialog::AnyFile);
            Dialog->setNameFilter(RtfFilter);
            Dialog->setOption(QFileDialog::DontConfirmOverwrite);
            Dialog->setDefaultSuffix(QString());
            Dialog->setViewMode(QFileDialog::Detail);
            Dialog->resize(SaveDialogSize);
            FitDetailColumns(*Dialog);
        }
        return *Dialog;
    }

    // Owned by the window it was first shown for; made again if that is gone.
    QPointer<QFileDialog> Dialog;
    QString LastFolder;
};

} // namespace

TDialogs& ProgramDialogs() {
    static TQtDialogs Instance;
    return Instance;
}

QString ErrorBoxText(std::string_view Utf8Text) {
    QString Text = QStringOf(Utf8Text);
    if (!Text.endsWith(QLatin1Char('.')))
        Text += QLatin1Char('.');
    return Text;
}

void ShowErrorBox(TDialogs& Dialogs, QWidget* Owner, std::string_view Utf8Text) {
    Dialogs.ShowError(Owner, ErrorBoxText(Utf8Text));
}
