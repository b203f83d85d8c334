#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class TDigitEdit;

// Where a panel places its series controls; empty areas for a panel that
// lays them out itself.
struct TSeriesControlPlaces {
    QRect RunsField;
    QPoint RunsNote;
    int RunsNoteWidth = 0;
    QRect Start;
    QRect Cancel;
    QRect Progress;
};

// What both of the odds window's series panels do with their controls: the
// field of the runs asked for and its note, the buttons that start and cancel
// a series, its progress, and the timer that follows a series under way
// from the window's event loop.
class TSeriesControls final : public QObject {
    Q_OBJECT
public:
    TSeriesControls(QWidget* Panel, const char* StartCaption, const TSeriesControlPlaces& Places);

    // The runs the field asks for, where it holds an acceptable number.
    std::optional<std::int64_t> RunsAsked() const;

    // Sets the note, what may be pressed and where the focus goes, for a
    // series under way or none; CanStart: whether there is something to play.
    void Show(bool Running, bool CanStart);
    // A series has started: the bar from 0, followed until Finish.
    void Follow();
    void Finish();
    void SetProgress(double Share);

    TDigitEdit* const RunsEdit;
    QLabel* const RunsNote;
    QPushButton* const StartButton;
    QPushButton* const CancelButton;
    QProgressBar* const Progress;

signals:
    // The start button or Enter in the field, with a count the field accepts.
    void StartAsked(std::int64_t Runs);
    void CancelAsked();
    // Time to look at the series under way.
    void Tick();

private:
    QTimer Watcher;
};
