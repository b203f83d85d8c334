#include "AppIdentity.h"
#include "ApplicationTitle.h"
#include "SimApplication.h"
#include "sim.h"

#include <QIcon>

int main(int Count, char** Arguments) {
    TSimApplication Application(Count, Arguments);
    Application.setWindowIcon(QIcon(QStringLiteral(":/orvane/icon.png")));
    // Seen only if loading "developer.sim" fails while the window is made.
    SetApplicationTitle(QString::fromUtf8(AppTitleAtStart));

    TForm1 Form1;
    // Queued, so that a close before the event loop runs (the first
    // activation may come early) still ends the program once it does.
    QObject::connect(&Form1, &TForm1::Closed, &Application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    Form1.show();
    return Application.exec();
}
