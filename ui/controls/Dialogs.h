#pragma once

#include <QString>

#include <optional>
#include <string_view>

class QWidget;

// The modal boxes and the save dialog the windows show. The program uses
// ProgramDialogs(); tests hand a window a recording replacement.
class TDialogs {
public:
    virtual ~TDialogs() = default;

    // A box captioned with the application title: the text and an OK button.
    virtual void ShowMessage(QWidget* Owner, const QString& Text) = 0;
    // The error box: the same caption and the error icon. Text arrives as it
    // is to be shown, full stop included.
    virtual void ShowError(QWidget* Owner, const QString& Text) = 0;
    // The one save dialog both log commands share, offering FileName. Empty
    // when the user cancels.
    virtual std::optional<QString> AskSavePath(QWidget* Owner, const QString& FileName) = 0;
};

// Qt's message boxes and file dialog.
TDialogs& ProgramDialogs();

// Text as the error box shows it: with a closing full stop.
QString ErrorBoxText(std::string_view Utf8Text);

// Shows a failure that nothing else handles in the error box.
void ShowErrorBox(TDialogs& Dialogs, QWidget* Owner, std::string_view Utf8Text);
