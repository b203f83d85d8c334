#include "RunsPanel.h"

#include "OddsTexts.h"
#include "PlacedControls.h"
#include "WindowLook.h"

#include <QLabel>
#include <QListWidget>

namespace {

constexpr QPoint CaptionPlace{8, 6};
constexpr QRect ListArea{8, 24, 660, 116};

QListWidget* PlacedList(QWidget* Parent) {
    auto* List = new QListWidget(Parent);
    List->setGeometry(ListArea);
    List->setSelectionMode(QAbstractItemView::NoSelection);
    ApplyFieldLook(List);
    return List;
}

} // namespace

TRunsPanel::TRunsPanel(QWidget* Parent) : QWidget(Parent), List(PlacedList(this)) {
    // Sized to its text in the window's font.
    setFont(WindowFont());
    PlacedLabel(this, CaptionPlace, "Ваши прогоны этого режима и уровней, новые сверху")
        ->adjustSize();
}

void TRunsPanel::Show(const std::vector<TRunRecord>& Runs, const TClimbDistribution& Distribution) {
    List->clear();
    for (const TRunRecord& Run : Runs)
        List->addItem(oddstext::Count(Run.Attempts) + QStringOf(" попыток — удачнее, чем ") +
                      oddstext::Percent(Distribution.ChanceBeyond(Run.Attempts)) +
                      QStringOf(" прогонов"));
    if (Runs.empty())
        List->addItem(QStringOf("Пока нет: прогоны главного окна с этим режимом и уровнями "
                                "появятся здесь."));
}
