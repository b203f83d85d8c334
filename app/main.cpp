#include "app/BuildVariant.h"
#include "app/SimApplication.h"
#include "base/AppIdentity.h"
#include "ui/controls/ApplicationTitle.h"
#include "ui/look/ProgramIcon.h"
#include "ui/look/QtTranslations.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/updatewindow/UpdateCheckWindowHost.h"
#include "ui/updatewindow/UpdateFoldersAtStart.h"
#include "update/RunningProgram.h"
#include "update/UpdateCheck.h"

#include <QCoreApplication>
#include <QIcon>

namespace {

// The first activation fetches the check file into its folder and acts on it,
// with the upper log for its lines.
void CheckForUpdates(TMainWindow& Window, const TUpdateFolders& Folders) {
    TUpdateCheckWindowHost Host({
        .Owner = &Window,
        .ClearCheckPending = [&Window] { Window.CheckPending = false; },
        .AppendUpperLine = [&Window](std::string_view Text) { Window.UpperLog->AppendLine(Text); },
        .RequestQuit = [&Window] { Window.close(); },
    });
    TUpdateCheck::Run(Host, CheckFileAddress(), Folders);
}

} // namespace

int main(int Count, char** Arguments) {
    TSimApplication Application(Count, Arguments);
    InstallQtTranslations(Application, QtTranslationFolders());
    Application.setWindowIcon(ProgramIcon());
    // Seen only if loading "developer.sim" fails while the window is made.
    SetApplicationTitle(QString::fromUtf8(AppTitleAtStart));

    const TUpdateFolders Folders = UpdateFoldersAtStart(RunningProgramPath().parent_path());
    TMainWindow Window;
    Window.SetFirstActivation([&Folders](TMainWindow& Shown) { CheckForUpdates(Shown, Folders); });
    OnMainWindowCreated(Window);
    // Queued, so that a close before the event loop runs (the first
    // activation may come early) still ends the program once it does.
    QObject::connect(&Window, &TMainWindow::Closed, &Application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    Window.show();
    return Application.exec();
}
