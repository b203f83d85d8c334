#include "app/SimApplication.h"

#include "base/AppIdentity.h"
#include "ui/controls/Dialogs.h"

#include <exception>

TSimApplication::TSimApplication(int& Count, char** Arguments) : QApplication(Count, Arguments) {
    // Whatever the executable is called, the window class and the user's
    // cache folder keep this name.
    setApplicationName(QString::fromUtf8(AppDesktopName));
}

bool TSimApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& Failure) {
        ShowErrorBox(ProgramDialogs(), activeWindow(), Failure.what());
    }
    return false;
}
