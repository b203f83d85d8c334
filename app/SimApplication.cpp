#include "SimApplication.h"

#include "Dialogs.h"

#include <exception>

TSimApplication::TSimApplication(int& Count, char** Arguments) : QApplication(Count, Arguments) {}

bool TSimApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& Failure) {
        ShowErrorBox(ProgramDialogs(), activeWindow(), Failure.what());
    }
    return false;
}
