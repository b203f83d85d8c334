/*
 * Fills a captioned list either with one line per recorded run or with a single line that stands
 * in for them. The public show methods start from a cleared list and keep no state beyond its
 * rows, so the latest call decides what is seen.
 */
#include "ui/oddswindow/RunsPanel.h"

#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"
#include "ui/oddswindow/OddsTexts.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr QMargins PanelMargins{8, 6, 0, 0};
constexpr int CaptionGap = 4;
// Three lines of runs at the least; the list takes whatever height the
// window has to spare.
constexpr int LeastListHeight = 56;

QListWidget* MadeList(QWidget* Parent) {
    auto* List = new QListWidget(Parent);
    List->setMinimumHeight(LeastListHeight);
    List->setSelectionMode(QAbstractItemView::NoSelection);
    // A line that says why there are no runs is read whole.
    List->setWordWrap(true);
    ApplyFieldLook(List);
    // The window's white would paint the arrows white on the bar's light face.
    KeepDesktopColours(List->verticalScrollBar());
    KeepDesktopColours(List->horizontalScrollBar());
    return List;
}

} // namespace

TRunsPanel::TRunsPanel(QWidget* Parent) : QWidget(Parent), List(MadeList(this)) {
    List->setAccessibleName(QStringOf("Ваши прогоны"));
    setFont(WindowFont());
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(PanelMargins);
    Column->setSpacing(CaptionGap);
    // The label is made without a parent; adding it to the panel's layout makes the panel its
    // owner.
    Column->addWidget(new QLabel(QStringOf("Ваши прогоны этого режима и уровней, новые сверху")));
    Column->addWidget(List, 1);
}

void TRunsPanel::ShowNoClimb() {
    List->clear();
    List->addItem(QStringOf("—"));
}

void TRunsPanel::ShowForPlan() {
    ShowNoneFor(QStringOf("Стратегию главное окно не играет: каждый его прогон идёт одним "
                          "режимом. Выберите режим графика — здесь появятся прогоны с ним."));
}

void TRunsPanel::ShowNoneFor(const QString& Reason) {
    List->clear();
    // Constructing the item with the list appends it there, and the list's next clear() deletes
    // it.
    auto* Line = new QListWidgetItem(Reason, List);
    Line->setToolTip(Reason);
}

// Lines follow the order of Runs, so the caller brings the newest first. Fewer attempts mean a
// larger share beyond them: if 3 of 4 climbs need more than a run's 40 attempts, its line says it
// was luckier than 75 %.
void TRunsPanel::Show(const std::vector<TRunRecord>& Runs, const TClimbDistribution& Distribution) {
    List->clear();
    for (const TRunRecord& Run : Runs)
        List->addItem(oddstext::Counted(Run.Attempts, oddstext::AttemptsWord) +
                      QStringOf(" — удачнее, чем ") +
                      oddstext::Percent(Distribution.ChanceBeyond(Run.Attempts)) +
                      QStringOf(" прогонов"));
    if (Runs.empty())
        List->addItem(QStringOf("Пока нет: прогоны главного окна с этим режимом и уровнями "
                                "появятся здесь."));
}
