// The main window as a screen reader finds it: every field by its label,
// every control by a name of its own.

#include "tests/ui/AccessibleNames.h"
#include "tests/ui/WindowSupport.h"

#include "ui/controls/UpDown.h"

#include <QTest>

namespace {

TEST_F(TWindowTest, AScreenReaderFindsEveryFieldAndControlByName) {
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    const std::pair<QWidget*, const char*> Named[] = {
        {Window->StartLevelEdit, "Начальный уровень"},
        {Window->EndLevelEdit, "Конечный уровень"},
        // In Cyrillic, and without the label's colon.
        {Window->MiragePriceEdit, "Стоимость миража"},
        {Window->StartLevelArrows, "Начальный уровень, стрелки"},
        {Window->EndLevelArrows, "Конечный уровень, стрелки"},
        {Window->UpperLog, "Верхний лог"},
        {Window->LowerLog, "Нижний лог"},
        {Window->NoStonesButton, "Без камней"},
        {Window->CancelButton, "Отмена"},
    };
    for (const auto& [Control, Name] : Named)
        EXPECT_EQ(AccessibleName(Control), QString::fromUtf8(Name))
            << Control->metaObject()->className();
    for (QWidget* Control : ControlsOf(Window.get()))
        EXPECT_FALSE(AccessibleName(Control).isEmpty())
            << Control->metaObject()->className() << " at " << Control->x() << ", " << Control->y();
}

} // namespace
