// What the guide keeps between starts: its fields, options, attempts and
// place, back at the next start, in the program's settings file; the odds
// window's kept prices where it has kept none; every kept number only
// within its bounds, and a damaged file gives the defaults.

#include "tests/ui/guidewindow/GuideWindowSupport.h"

#include "ui/guidewindow/GuideSettings.h"
#include "ui/oddswindow/OddsInputs.h"
#include "ui/oddswindow/OddsWindow.h"
#include "ui/oddswindow/StonePriceRow.h"

#include <QSettings>

#include <tuple>

namespace {

using namespace guidetest;

TEST_F(TGuideWindowTest, KeepsItsFieldsOptionsAttemptsAndPlaceBetweenStarts) {
    EXPECT_TRUE(SettingsFile().startsWith(QDir::tempPath())) << "never the user's own file";
    TGuideWindow* Guide = Open();
    Fill(Guide);
    Guide->Options->OnTopBox->setChecked(true);
    Guide->Options->WarnBox->setChecked(true);
    Guide->Options->WarningPercentEdit->setText(QStringLiteral("25"));
    Guide->Results->SuccessButton->click();
    Guide->Advice->Choices[rmHeavenlyStone]->click();
    Guide->Results->FailureButton->click();
    Guide->Results->SuccessButton->click();
    const std::vector<TGuideAttempt> Told = Guide->Attempts();
    ASSERT_EQ(Told.size(), 3u);
    QStringList Rows;
    for (int Row = 0; Row < 3; ++Row)
        for (int Column = 0; Column < TAttemptList::AttemptColumns; ++Column)
            Rows.append(CellText(Guide, Row, Column));
    // Clear of the screen's edges by more than any frame the desktop draws.
    const QPoint Place(60, 60);
    Guide->move(Place);
    const QSize Size = Guide->size();

    Guide = Restart();
    ASSERT_NE(Guide, nullptr);
    EXPECT_EQ(Guide->Fields->GoalEdit->text(), QStringLiteral("10"));
    EXPECT_EQ(Guide->Fields->LevelEdit->text(), QString::number(Told.back().After.Level));
    EXPECT_EQ(Guide->Fields->MoneyEdit->text(), QString::number(Told.back().After.Money));
    EXPECT_EQ(Guide->Fields->MiragePriceEdit->text(), QStringLiteral("40000"));
    EXPECT_EQ(Guide->Fields->StonePriceEdit->text(), QStringLiteral("200000"));
    EXPECT_TRUE(Guide->Options->OnTopBox->isChecked());
    EXPECT_TRUE(Guide->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Guide->Options->WarnBox->isChecked());
    EXPECT_EQ(Guide->Options->WarningPercentEdit->text(), QStringLiteral("25"));
    EXPECT_EQ(Guide->Attempts(), Told);
    QStringList RowsAgain;
    for (int Row = 0; Row < Guide->List->Table->rowCount(); ++Row)
        for (int Column = 0; Column < TAttemptList::AttemptColumns; ++Column)
            RowsAgain.append(CellText(Guide, Row, Column));
    EXPECT_EQ(RowsAgain, Rows);
    EXPECT_EQ(Guide->frameGeometry().topLeft(), Place);
    EXPECT_EQ(Guide->size(), Size);
    WaitForTheSweep(Guide);
    ASSERT_TRUE(Guide->Advice->Shown().has_value()) << "it answers for the kept state";

    // The undo of a result told before the restart.
    Guide->Results->UndoButton->click();
    EXPECT_EQ(Guide->Fields->LevelEdit->text(), QString::number(Told.back().Before.Level));
    EXPECT_EQ(Guide->Fields->MoneyEdit->text(), QString::number(Told.back().Before.Money));

    // A field left wrong is kept as the user left it, and read as then.
    Guide->Fields->MoneyEdit->setText(QStringLiteral("-5"));
    Guide = Restart();
    EXPECT_TRUE(Guide->Fields->MoneyEdit->text().isEmpty()) << "the default";
    EXPECT_EQ(Guide->Attempts().size(), 2u);
}

TEST_F(TGuideWindowTest, StartsFromTheOddsWindowsKeptPricesAndTheMainWindowsGoal) {
    WriteSettingsFile("[OddsWindow]\nPrice=35000\nStonePrice=250000\nBudget=123456789\n");
    Window->EndLevelEdit->setText(QStringLiteral("9"));
    TGuideWindow* Guide = Open();
    EXPECT_EQ(Guide->Fields->GoalEdit->text(), QStringLiteral("9"));
    EXPECT_EQ(Guide->Fields->LevelEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(Guide->Fields->MoneyEdit->text(), QStringLiteral("123456789"));
    EXPECT_EQ(Guide->Fields->MiragePriceEdit->text(), QStringLiteral("35000"));
    EXPECT_EQ(Guide->Fields->StonePriceEdit->text(), QStringLiteral("250000"));
    WaitForTheSweep(Guide);
    ASSERT_TRUE(Guide->Advice->Shown().has_value());

    // A price typed in the main window in this session comes first; what
    // the guide kept comes before both.
    CloseGuide();
    QSettings(SettingsFile(), QSettings::IniFormat).remove(QStringLiteral("GuideWindow"));
    Window->MiragePriceEdit->setText(QStringLiteral("777"));
    Guide = Open();
    EXPECT_EQ(Guide->Fields->MiragePriceEdit->text(), QStringLiteral("777"));
    Guide->Fields->MiragePriceEdit->setText(QStringLiteral("41000"));
    Guide = Restart();
    EXPECT_EQ(Guide->Fields->MiragePriceEdit->text(), QStringLiteral("41000"));
}

TEST_F(TGuideWindowTest, StartsFromTheOpenOddsWindowsPricesAsTheyStandNow) {
    WriteSettingsFile("[OddsWindow]\nPrice=35000\nStonePrice=250000\nBudget=123456789\n");
    Window->OddsAction->trigger();
    TOddsWindow* Odds = Window->OddsWindow();
    ASSERT_NE(Odds, nullptr);
    Odds->Inputs->PriceEdit->setText(QStringLiteral("45000"));
    Odds->Inputs->BudgetEdit->setText(QStringLiteral("987654321"));
    Odds->BudgetStonePrice->Edit->setText(QStringLiteral("300000"));
    TGuideWindow* Guide = Open();
    EXPECT_EQ(Guide->Fields->MoneyEdit->text(), QStringLiteral("987654321"));
    EXPECT_EQ(Guide->Fields->MiragePriceEdit->text(), QStringLiteral("45000"));
    EXPECT_EQ(Guide->Fields->StonePriceEdit->text(), QStringLiteral("300000"))
        << "typed on the odds window's budget tab, not yet kept";
    WaitForTheSweep(Guide);
    Odds->close();
}

TEST_F(TGuideWindowTest, ADamagedOrMissingFileGivesTheDefaults) {
    TGuideWindow* Defaults = Open();
    const QSize Size = Defaults->size();
    const QPoint Place = Defaults->frameGeometry().topLeft();
    CloseGuide();

    const char* const Damaged[] = {
        "\x01\x02 not an ini file \xff\xfe\n[[[",
        "[GuideWindow]\nGoal=0\nLevel=x\nMoney=-5\nMiragePrice=1e6\nStonePrice=1,5\nOnTop=2\n"
        "Warn=yes\nWarnBelow=100\nX=abc\nY=1\nWidth=-3\nHeight=20\nAttempts\\size=2\n"
        "Attempts\\1\\LevelBefore=7\n",
        "[GuideWindow]\nGoal=\nLevel=\nMoney=\nMiragePrice=\nWarnBelow=\nOnTop=\nWarn=\n"
        "Attempts\\size=abc\n",
        "[GuideWindow]\nAttempts\\size=1\nAttempts\\1\\LevelBefore=7\nAttempts\\1\\Mode=2\n"
        "Attempts\\1\\Success=1\nAttempts\\1\\MoneyBefore=100\nAttempts\\1\\MoneyAfter=200\n"
        "Attempts\\1\\ChanceAfter=0.5\nX=100000000\nY=100000000\nWidth=300\nHeight=600\n",
    };
    for (const char* Text : Damaged) {
        SCOPED_TRACE(Text);
        WriteSettingsFile(Text);
        TGuideWindow* Guide = Restart();
        EXPECT_EQ(Guide->Fields->GoalEdit->text(), QStringLiteral("12")) << "the main window's";
        EXPECT_EQ(Guide->Fields->LevelEdit->text(), QStringLiteral("0"));
        EXPECT_TRUE(Guide->Fields->MoneyEdit->text().isEmpty());
        EXPECT_EQ(Guide->Fields->MiragePriceEdit->text(), QStringLiteral("40000"));
        EXPECT_TRUE(Guide->Fields->StonePriceEdit->text().isEmpty());
        EXPECT_FALSE(Guide->Options->OnTopBox->isChecked());
        EXPECT_FALSE(Guide->Options->WarnBox->isChecked());
        EXPECT_EQ(Guide->Options->WarningPercentEdit->text(), QStringLiteral("10"));
        EXPECT_TRUE(Guide->Attempts().empty());
        EXPECT_EQ(Guide->List->Table->rowCount(), 0);
        EXPECT_EQ(Guide->size(), Size);
        EXPECT_EQ(Guide->frameGeometry().topLeft(), Place) << "beside the main window";
        CloseGuide();
        QFile::remove(SettingsFile());
    }
}

// Every number the file keeps at the first and last value taken and one past
// each; a value not taken leaves the default, the rest of the file is read.
TEST_F(TGuideWindowTest, EveryKeptNumberIsTakenWithinItsBoundsOnly) {
    const auto Taken = [](const TGuideSettings& Kept, const char* Key) -> bool {
        const std::string Name = Key;
        if (Name == "Goal")
            return Kept.GoalText.has_value();
        if (Name == "Level")
            return Kept.LevelText.has_value();
        if (Name == "Money")
            return Kept.MoneyText.has_value();
        if (Name == "MiragePrice")
            return Kept.MiragePriceText.has_value();
        if (Name == "StonePrice")
            return Kept.StonePriceText.has_value();
        if (Name == "WarnBelow")
            return Kept.WarningPercentText.has_value();
        if (Name == "OnTop")
            return Kept.OnTop.has_value();
        if (Name == "Warn")
            return Kept.Warn.has_value();
        return Kept.Place.has_value();
    };
    const struct {
        const char* Key;
        const char* Value;
        bool Taken;
    } Cases[] = {
        {"Goal", "1", true},          {"Goal", "12", true},
        {"Goal", "0", false},         {"Goal", "13", false},
        {"Level", "0", true},         {"Level", "12", true},
        {"Level", "-1", false},       {"Level", "13", false},
        {"Money", "0", true},         {"Money", "1000000000000000000", true},
        {"Money", "-1", false},       {"Money", "1000000000000000001", false},
        {"MiragePrice", "0", true},   {"MiragePrice", "2147483647", true},
        {"MiragePrice", "-1", false}, {"MiragePrice", "2147483648", false},
        {"StonePrice", "0", true},    {"StonePrice", "1000000000000000", true},
        {"StonePrice", "", true}, // cleared by the user
        {"StonePrice", "-1", false},  {"StonePrice", "1000000000000001", false},
        {"WarnBelow", "1", true},     {"WarnBelow", "99", true},
        {"WarnBelow", "0", false},    {"WarnBelow", "100", false},
        {"OnTop", "0", true},         {"OnTop", "1", true},
        {"OnTop", "-1", false},       {"OnTop", "2", false},
        {"Warn", "0", true},          {"Warn", "1", true},
        {"Warn", "-1", false},        {"Warn", "2", false},
        {"X", "-1048576", true},      {"X", "1048576", true},
        {"X", "-1048577", false},     {"X", "1048577", false},
        {"Y", "-1048576", true},      {"Y", "1048576", true},
        {"Y", "-1048577", false},     {"Y", "1048577", false},
        {"Width", "1", true},         {"Width", "1048576", true},
        {"Width", "0", false},        {"Width", "1048577", false},
        {"Height", "1", true},        {"Height", "1048576", true},
        {"Height", "0", false},       {"Height", "1048577", false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Key << "=" << Case.Value);
        const std::string Key = Case.Key;
        const bool OfPlace = Key == "X" || Key == "Y" || Key == "Width" || Key == "Height";
        std::string Text = "[GuideWindow]\n" + Key + "=" + Case.Value + "\n";
        // The place is taken whole: the other three of it are valid.
        if (OfPlace)
            for (const char* Other : {"X", "Y", "Width", "Height"})
                if (Key != Other)
                    Text += std::string(Other) + "=10\n";
        WriteSettingsFile(Text);
        const TGuideSettings Kept = TGuideSettings::Load();
        EXPECT_EQ(Taken(Kept, Case.Key), Case.Taken);
        EXPECT_EQ(Taken(Kept, "Goal"), Key == "Goal" && Case.Taken) << "nothing else is made up";
    }
}

// An attempt's numbers, each at its bounds: one not taken loses the whole
// list, since an entry left out would break the chain undo follows.
TEST_F(TGuideWindowTest, EveryKeptAttemptIsTakenWithinItsBoundsOnly) {
    struct TEntry {
        std::string LevelBefore = "7";
        std::string MoneyBefore = "30000000";
        std::string Mode = "2";
        std::string Success = "0";
        std::string MoneyAfter = "29760000";
        std::string ChanceAfter = "0.25";
    };
    const auto Write = [](const TEntry& Entry, const std::string& Size = "1") {
        WriteSettingsFile("[GuideWindow]\nAttempts\\size=" + Size + "\nAttempts\\1\\LevelBefore=" +
                          Entry.LevelBefore + "\nAttempts\\1\\MoneyBefore=" + Entry.MoneyBefore +
                          "\nAttempts\\1\\Mode=" + Entry.Mode + "\nAttempts\\1\\Success=" +
                          Entry.Success + "\nAttempts\\1\\MoneyAfter=" + Entry.MoneyAfter +
                          "\nAttempts\\1\\ChanceAfter=" + Entry.ChanceAfter + "\n");
    };
    Write({});
    TGuideSettings Kept = TGuideSettings::Load();
    ASSERT_TRUE(Kept.Attempts && Kept.Attempts->size() == 1u);
    EXPECT_EQ(Kept.Attempts->front(),
              (TGuideAttempt{{7, 30'000'000}, {6, 29'760'000}, rmUndergroundStone, false, 0.25}))
        << "the level after it follows from the rules";

    const struct {
        std::string TEntry::*Field;
        const char* Value;
        bool Taken;
    } Cases[] = {
        {&TEntry::LevelBefore, "0", true},
        {&TEntry::LevelBefore, "11", true},
        {&TEntry::LevelBefore, "-1", false},
        {&TEntry::LevelBefore, "12", false},
        {&TEntry::Mode, "0", true},
        {&TEntry::Mode, "3", true},
        {&TEntry::Mode, "-1", false},
        {&TEntry::Mode, "4", false},
        {&TEntry::Success, "1", true},
        {&TEntry::Success, "2", false},
        {&TEntry::Success, "-1", false},
        {&TEntry::MoneyAfter, "0", true},
        {&TEntry::MoneyAfter, "30000000", true}, // a free attempt
        {&TEntry::MoneyAfter, "-1", false},
        {&TEntry::MoneyAfter, "30000001", false},
        {&TEntry::ChanceAfter, "0", true},
        {&TEntry::ChanceAfter, "1", true},
        {&TEntry::ChanceAfter, "-0.000001", false},
        {&TEntry::ChanceAfter, "1.000001", false},
        {&TEntry::ChanceAfter, "nan", false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Value);
        TEntry Entry;
        Entry.*Case.Field = Case.Value;
        Write(Entry);
        Kept = TGuideSettings::Load();
        EXPECT_EQ(Kept.Attempts.has_value() && Kept.Attempts->size() == 1u, Case.Taken);
    }
    for (const auto& [Before, After, Taken] : {std::tuple{"0", "0", true},
                                               {"1000000000000000000", "0", true},
                                               {"1000000000000000001", "0", false},
                                               {"-1", "-1", false}}) {
        SCOPED_TRACE(Before);
        Write({.MoneyBefore = Before, .MoneyAfter = After});
        Kept = TGuideSettings::Load();
        EXPECT_EQ(Kept.Attempts.has_value() && Kept.Attempts->size() == 1u, Taken);
    }
    // As many entries as the file says, up to MaxKeptAttempts.
    Write({}, "2");
    EXPECT_FALSE(TGuideSettings::Load().Attempts.has_value()) << "one entry of two is missing";
    Write({}, "0");
    EXPECT_TRUE(TGuideSettings::Load().Attempts.has_value());
}

TEST_F(TGuideWindowTest, KeepsTheNewestAttemptsUpToItsLimit) {
    TGuideSettings Many;
    Many.Attempts.emplace();
    // Each a failure without a stone at +1, the money falling by 1.
    const int Count = TGuideSettings::MaxKeptAttempts + 1;
    for (int Index = 0; Index < Count; ++Index)
        Many.Attempts->push_back(
            {{1, Count - Index}, {0, Count - Index - 1}, rmNoStones, false, 0.5});
    Many.Save();
    const TGuideSettings Kept = TGuideSettings::Load();
    ASSERT_TRUE(Kept.Attempts.has_value());
    ASSERT_EQ(Kept.Attempts->size(), std::size_t(TGuideSettings::MaxKeptAttempts));
    EXPECT_EQ(Kept.Attempts->front(), Many.Attempts->at(1)) << "the oldest goes";
    EXPECT_EQ(Kept.Attempts->back(), Many.Attempts->back());

    // A shorter list written over a longer one leaves nothing of it behind.
    TGuideSettings Few;
    Few.Attempts = {Many.Attempts->back()};
    Few.Save();
    ASSERT_TRUE(TGuideSettings::Load().Attempts.has_value());
    EXPECT_EQ(*TGuideSettings::Load().Attempts, *Few.Attempts);
}

} // namespace
