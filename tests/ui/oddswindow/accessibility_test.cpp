// The odds window as a screen reader finds it: every field by its label,
// every control, table and chart by a name of its own.

#include "tests/ui/AccessibleNames.h"
#include "tests/ui/oddswindow/OddsWindowSupport.h"

#include "ui/controls/UpDown.h"
#include "ui/oddswindow/BudgetMap.h"
#include "ui/oddswindow/BudgetSeriesPanel.h"
#include "ui/oddswindow/FrontierTable.h"
#include "ui/oddswindow/PlanPanel.h"

#include <QComboBox>
#include <QListWidget>

namespace {

using namespace oddstest;

TEST_F(TOddsWindowTest, AScreenReaderFindsEveryControlByName) {
    TOddsWindow* Odds = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Odds));
    const std::pair<QWidget*, const char*> Named[] = {
        {Odds->Inputs->StartLevelEdit, "Начальный уровень"},
        {Odds->Inputs->EndLevelEdit, "Конечный уровень"},
        {Odds->Inputs->PriceEdit, "Цена миража"},
        {Odds->Inputs->BudgetEdit, "Бюджет"},
        {Odds->Inputs->StartLevelArrows, "Начальный уровень, стрелки"},
        {Odds->Series->Controls->RunsEdit, "прогонов"},
        {Odds->Plans->StonePriceEdit, "Цена камня"},
        {Odds->BudgetSeries->Controls->RunsEdit, "прогонов"},
        {Odds->Series->Controls->StartButton, "Запустить серию"},
        {Odds->Modes->Table, "Четыре режима: попытки, стоимость и шанс уложиться в бюджет"},
        {Odds->Series->Table, "Серия: точные числа и числа серии"},
        {Odds->Frontier->Table, "Самые дешёвые стратегии по цене камня"},
        {Odds->Runs->List, "Ваши прогоны"},
        {Odds->Chart, "График: шанс дойти до конечного уровня за n попыток"},
        {Odds->Map, "Карта бюджета: камень по уровню и деньгам на руках"},
    };
    for (const auto& [Control, Name] : Named)
        EXPECT_EQ(AccessibleName(Control), QString::fromUtf8(Name))
            << Control->metaObject()->className();
    // The closed choice: its label's name where the platform reads it so,
    // else its item, and the label's name kept for the reader either way.
    EXPECT_EQ(Odds->Inputs->ModeChoice->accessibleName(), QStringLiteral("Режим графика и серии"));
    EXPECT_FALSE(AccessibleName(Odds->Inputs->ModeChoice).isEmpty());
    // And none without a name, on every tab.
    for (QWidget* Control : ControlsOf(Odds))
        EXPECT_FALSE(AccessibleName(Control).isEmpty())
            << Control->metaObject()->className() << " at " << Control->x() << ", " << Control->y()
            << " in " << Control->parentWidget()->metaObject()->className();
}

} // namespace
