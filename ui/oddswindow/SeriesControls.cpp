#include "ui/oddswindow/SeriesControls.h"

#include "ui/controls/DigitEdit.h"
#include "ui/controls/FieldNumber.h"
#include "ui/controls/PlacedControls.h"
#include "ui/look/QtText.h"
#include "ui/oddswindow/SeriesRunsField.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr TNumberLimits RunsLimits{1, seriesruns::MaxRuns, true};

} // namespace

TSeriesControls::TSeriesControls(QWidget* Panel, const char* StartCaption,
                                 const TSeriesControlPlaces& Places)
    : QObject(Panel),
      RunsEdit(PlacedField(Panel, Places.RunsField, QStringOf(seriesruns::DefaultText),
                           seriesruns::FieldMaxLength)),
      RunsNote(PlacedNote(Panel, Places.RunsNote, Places.RunsNoteWidth)),
      StartButton(PlacedButton(Panel, Places.Start, StartCaption)),
      CancelButton(PlacedButton(Panel, Places.Cancel, "Отмена")),
      Progress(PlacedProgressBar(Panel, Places.Progress)) {
    RunsEdit->TakeMinusSign();
    Progress->setAccessibleName(QStringOf("Ход серии"));
    Progress->setRange(0, seriesruns::ProgressSteps);
    Progress->hide();
    // Enter in the field starts the series, as the button beside it would.
    connect(RunsEdit, &QLineEdit::returnPressed, StartButton, &QPushButton::click);
    connect(StartButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<std::int64_t> Runs = RunsAsked())
            emit StartAsked(*Runs);
    });
    connect(CancelButton, &QPushButton::clicked, this, &TSeriesControls::CancelAsked);
    Watcher.setInterval(seriesruns::WatchInterval);
    connect(&Watcher, &QTimer::timeout, this, &TSeriesControls::Tick);
}

std::optional<std::int64_t> TSeriesControls::RunsAsked() const {
    return seriesruns::Asked(RunsEdit);
}

void TSeriesControls::Show(bool Running, bool CanStart) {
    RunsNote->setText(CountFieldNote(RunsEdit, RunsLimits));
    // The focus goes to the button that is enabled now rather than along the
    // tab order into a field, so that Space or Enter cancels the series or
    // starts the next. The window's focus is asked for, not the
    // application's: a series may end while another window is active, and
    // the user comes back to the button.
    QPushButton* const Now = Running ? CancelButton : StartButton;
    QWidget* const Then = Running ? static_cast<QWidget*>(StartButton) : CancelButton;
    const QWidget* const Focused = StartButton->window()->focusWidget();
    const bool FocusGoes = Focused == Then || (Running && Focused == RunsEdit);
    CancelButton->setEnabled(Running);
    StartButton->setEnabled(!Running && RunsAsked() && CanStart);
    RunsEdit->setEnabled(!Running);
    if (FocusGoes && Now->isEnabled())
        Now->setFocus(Qt::OtherFocusReason);
}

void TSeriesControls::Follow() {
    Progress->setValue(0);
    Progress->show();
    Watcher.start();
}

void TSeriesControls::Finish() {
    Watcher.stop();
    Progress->hide();
}

void TSeriesControls::SetProgress(double Share) {
    Progress->setValue(int(Share * seriesruns::ProgressSteps));
}
