#pragma once

#include <QObject>
#include <QTimer>

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// What the odds window's panels that search on a worker thread show of the
// search: its progress with a button to cancel it, a button to ask again
// after a cancel, a line of status below them, and the timer that looks at
// the search from the window's event loop.
class TSweepControls final : public QObject {
    Q_OBJECT
public:
    explicit TSweepControls(QWidget* Panel);

    // The row of the bar and the buttons, then the status line.
    void AddTo(QBoxLayout* Column);

    // What may be pressed, and where the focus goes: the cancel while a
    // search runs, the ask again where the question's answer was cancelled.
    void Show(bool Running, bool CanAskAgain);
    // A line only while there is something to say.
    void SetStatus(const QString& Text);
    // A search goes on: its bar at Share, looked at until Unfollow.
    void Follow(double Share);
    void Unfollow();
    void SetProgress(double Share);

    QProgressBar* const Progress;
    QPushButton* const CancelButton;
    QPushButton* const AgainButton;
    QLabel* const Status;

signals:
    void CancelAsked();
    void AgainAsked();
    // Time to look at the search under way.
    void Tick();

private:
    QTimer Watcher;
};
