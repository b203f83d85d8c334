#pragma once

// What the odds window's tests share: a main window with its odds window
// opened from the menu, and reading its tables and logs.

#include "tests/ui/WindowSupport.h"

#include "ui/oddswindow/BudgetPanel.h"
#include "ui/oddswindow/ModesTable.h"
#include "ui/oddswindow/MoneyGoalPanel.h"
#include "ui/oddswindow/OddsChart.h"
#include "ui/oddswindow/OddsInputs.h"
#include "ui/oddswindow/OddsTexts.h"
#include "ui/oddswindow/OddsWindow.h"
#include "ui/oddswindow/RunsPanel.h"
#include "ui/oddswindow/SeriesPanel.h"
#include "ui/oddswindow/SweepControls.h"

#include <QTableWidget>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

namespace oddstest {

using oddstext::Count;
using oddstext::Percent;
using oddstext::Real;

inline QString Cell(const QTableWidget* Table, int Row, int Column) {
    return Table->item(Row, Column)->text();
}

inline void DeleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every attempts line of the lower log: one per run that wrote its summary.
inline std::vector<std::int64_t> LoggedAttempts(const TLogPane& Lower) {
    const std::string Label = "Попыток\\Миражей\\Камней: ";
    std::vector<std::int64_t> Attempts;
    for (const std::string& Text : TextsOf(Lower))
        if (const std::size_t At = Text.find(Label); At != std::string::npos)
            Attempts.push_back(std::stoll(Text.substr(At + Label.size())));
    return Attempts;
}

class TOddsWindowTest : public TWindowTest {
protected:
    // Each test asks its questions anew: none answered by an earlier test.
    void SetUp() override {
        TWindowTest::SetUp();
        ForgetKeptBudgetAnswer();
        ForgetKeptMoneyGoalAnswer();
    }

    TOddsWindow* Open() {
        Window->OddsAction->trigger();
        return Window->OddsWindow();
    }

    // Pumps events until Done or about Seconds have passed.
    template <typename Condition>
    static bool WaitFor(Condition&& Done, int Seconds = 60) {
        for (int Pass = 0; Pass < Seconds * 100 && !Done(); ++Pass)
            QTest::qWait(10);
        return Done();
    }
};

} // namespace oddstest
