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
#include "ui/oddswindow/PlanPanel.h"
#include "ui/oddswindow/RunsPanel.h"
#include "ui/oddswindow/SeriesPanel.h"
#include "ui/oddswindow/SweepControls.h"

#include <QTableWidget>
#include <QTest>

#include <cstdint>
#include <memory>
#include <stdexcept>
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

// The seed of the series the tests play, set so that each plays the same.
inline constexpr std::uint64_t FixedSeed = 31337;

class TOddsWindowTest : public TWindowTest {
protected:
    const TRunHistory NoRuns;

    // Each test asks its questions anew: none answered by an earlier test.
    void SetUp() override {
        TWindowTest::SetUp();
        ForgetKeptBudgetAnswer();
        ForgetKeptMoneyGoalAnswer();
    }

    // An odds window of its own, over a session without runs.
    std::unique_ptr<TOddsWindow> Make(const char* Start, const char* End,
                                      const char* Price = "40000") const {
        return std::make_unique<TOddsWindow>(
            TOddsStart{QString::fromUtf8(Start), QString::fromUtf8(End), QString::fromUtf8(Price),
                       rmHeavenlyStone, FixedSeed},
            NoRuns);
    }

    static void SetStonePrice(TOddsWindow& Odds, const char* Price) {
        Odds.Plans->StonePriceEdit->setText(QString::fromUtf8(Price));
    }
    static void SetBudget(TOddsWindow& Odds, const char* Budget) {
        Odds.Inputs->BudgetEdit->setText(QString::fromUtf8(Budget));
    }

    // The budget tab's answer; a test without one in time fails and goes no
    // further.
    static const TBudgetAnswer& WaitForBudget(TOddsWindow& Odds) {
        EXPECT_TRUE(WaitFor([&] { return Odds.Budget->Answer() != nullptr; }))
            << "no answer to the budget in time";
        if (Odds.Budget->Answer() == nullptr)
            throw std::runtime_error("no answer to the budget in time");
        return *Odds.Budget->Answer();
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
