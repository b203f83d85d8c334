#pragma once

#include <QApplication>

// The application object. A failure that no handler catches ends up here on
// its way back to the event loop: it is shown in the error box and the
// program goes on.
class TSimApplication final : public QApplication {
    Q_OBJECT
public:
    TSimApplication(int& Count, char** Arguments);

    bool notify(QObject* Receiver, QEvent* Event) override;
};
