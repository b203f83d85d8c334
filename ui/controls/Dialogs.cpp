#include "ui/controls/Dialogs.h"

#include "ui/controls/ApplicationTitle.h"
#include "ui/look/QtText.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace {

// Save dialog: one filter, no suffix of its own, and no overwrite question,
// because a log replaces an existing file without asking.
const QString RtfFilter = QStringLiteral(".rtf (*.rtf)");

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
        Dialog.selectFile(FileName);
        if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return Dialog.selectedFiles().constFirst();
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
        }
        return *Dialog;
    }

    // Owned by the window it was first shown for; made again if that is gone.
    QPointer<QFileDialog> Dialog;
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
