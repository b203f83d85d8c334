#include "ui/updatewindow/UpdateCheckWindowHost.h"

#include "base/AppIdentity.h"
#include "ui/look/QtText.h"
#include "ui/updatewindow/UpdateWindow.h"

#include <QCoreApplication>
#include <QMessageBox>

TUpdateCheckWindowHost::TUpdateCheckWindowHost(TMainWindowPart MainWindow)
    : TUpdateCheckWindowHost(std::move(MainWindow), UpdateDownloadLimits) {}

TUpdateCheckWindowHost::TUpdateCheckWindowHost(TMainWindowPart MainWindow,
                                               const TDownloadLimits& UpdateLimits)
    : MainWindow(std::move(MainWindow)), UpdateLimits(UpdateLimits) {}

void TUpdateCheckWindowHost::ClearCheckPending() {
    if (MainWindow.ClearCheckPending)
        MainWindow.ClearCheckPending();
}

void TUpdateCheckWindowHost::AppendUpperLine(std::string_view Text) {
    if (MainWindow.AppendUpperLine)
        MainWindow.AppendUpperLine(Text);
}

void TUpdateCheckWindowHost::ProcessEvents() {
    QCoreApplication::processEvents();
}

void TUpdateCheckWindowHost::ShowMessage(std::string_view Text, TModalShow Show) {
    ShowProgramMessage(MainWindow.Owner, Text, Show);
}

void TUpdateCheckWindowHost::RequestQuit() {
    if (MainWindow.RequestQuit)
        MainWindow.RequestQuit();
}

void TUpdateCheckWindowHost::ShowUpdateWindow(const TUpdateFolders& Folders, TModalShow Show) {
    TUpdateWindow Window(Folders, UpdateLimits);
    Window.ShowModal(Show);
}

void ShowProgramMessage(QWidget* Owner, std::string_view Text, TModalShow Show) {
    QMessageBox Box(QMessageBox::NoIcon, QStringOf(AppTitle), QStringOf(Text), QMessageBox::Ok,
                    Owner);
    // The text comes from the network: never read it as markup.
    Box.setTextFormat(Qt::PlainText);
    Box.setWindowModality(Qt::ApplicationModal);
    // Only this branch starts a nested event loop, so here the call returns after the user has
    // answered.
    if (Show == TModalShow::WaitForUser) {
        Box.exec();
        return;
    }
    // With no event loop in between, the box opens and closes within this call and nobody has to
    // answer it.
    Box.show();
    Box.close();
}
