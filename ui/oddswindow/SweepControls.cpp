#include "ui/oddswindow/SweepControls.h"

#include "ui/controls/PlacedControls.h"
#include "ui/oddswindow/SweepWaits.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TSweepControls::TSweepControls(QWidget* Panel)
    : QObject(Panel), Progress(PlacedProgressBar(Panel, {})),
      CancelButton(PlacedButton(Panel, {}, "Отмена")),
      AgainButton(PlacedButton(Panel, {}, "Посчитать снова")), Status(new QLabel(Panel)) {
    Progress->setRange(0, sweepwaits::ProgressSteps);
    Status->setWordWrap(true);
    Status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(CancelButton, &QPushButton::clicked, this, &TSweepControls::CancelAsked);
    connect(AgainButton, &QPushButton::clicked, this, &TSweepControls::AgainAsked);
    Watcher.setInterval(sweepwaits::WatchInterval);
    connect(&Watcher, &QTimer::timeout, this, &TSweepControls::Tick);
}

void TSweepControls::AddTo(QBoxLayout* Column) {
    auto* Row = new QHBoxLayout;
    Row->addWidget(Progress, 1);
    Row->addWidget(CancelButton);
    Row->addWidget(AgainButton);
    // Without the bar the buttons keep their size, at the left.
    Row->addStretch(0);
    Column->addLayout(Row);
    Column->addWidget(Status);
}

void TSweepControls::Show(bool Running, bool CanAskAgain) {
    // The focus goes to the button that is enabled now, so that a key goes
    // on where it was.
    QPushButton* const Now = Running ? CancelButton : AgainButton;
    QPushButton* const Then = Running ? AgainButton : CancelButton;
    const bool FocusGoes = Then->hasFocus();
    Progress->setVisible(Running);
    CancelButton->setVisible(Running);
    CancelButton->setEnabled(Running);
    AgainButton->setVisible(CanAskAgain);
    AgainButton->setEnabled(CanAskAgain);
    if (FocusGoes && Now->isEnabled())
        Now->setFocus(Qt::OtherFocusReason);
}

void TSweepControls::SetStatus(const QString& Text) {
    Status->setText(Text);
    Status->setVisible(!Text.isEmpty());
}

void TSweepControls::Follow(double Share) {
    SetProgress(Share);
    Watcher.start();
}

void TSweepControls::Unfollow() {
    Watcher.stop();
}

void TSweepControls::SetProgress(double Share) {
    Progress->setValue(int(Share * sweepwaits::ProgressSteps));
}
