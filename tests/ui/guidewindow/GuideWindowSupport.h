#pragma once

// What the guide's tests share: a main window with the guide opened from
// its menu, each test with no kept state of its own to begin with, and the
// fields filled as a user types them.

#include "tests/ui/WindowSupport.h"

#include "text/DecimalSeparator.h"
#include "text/NumberText.h"
#include "ui/controls/DigitEdit.h"
#include "ui/controls/SettingsFile.h"
#include "ui/guidewindow/AdvicePanel.h"
#include "ui/guidewindow/AttemptList.h"
#include "ui/guidewindow/GuideFields.h"
#include "ui/guidewindow/GuideOptions.h"
#include "ui/guidewindow/GuideWindow.h"
#include "ui/guidewindow/ResultButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <string>

namespace guidetest {

// The climb of the players' question: 0 -> 10 at +7 with 30 000 000 left,
// mirages at 40 000, stones at 200 000.
struct TGuideFieldTexts {
    const char* Goal = "10";
    const char* Level = "7";
    const char* Money = "30000000";
    const char* MiragePrice = "40000";
    const char* StonePrice = "200000";
};

// What an attempt costs at those prices: a mirage, and a mirage and a stone.
inline constexpr std::int64_t MirageOnly = 40'000;
inline constexpr std::int64_t MirageAndStone = 240'000;

// A chance as the guide writes it, two decimals in the user's separator.
inline QString PercentText(double Chance) {
    return QString::fromStdString(ReadablePercent(Chance, UserDecimalSeparator(), 2));
}

// The file as a user or a fault might leave it. QSettings reads a file anew
// only where its size or time has changed, and two texts of one size can be
// written within a millisecond: each gets a time of its own.
inline void WriteSettingsFile(const std::string& Text) {
    static qint64 Written = 0;
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    QFile File(SettingsFile());
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(Text.data(), qint64(Text.size()));
    // Written out first, or closing the file would set its time again.
    ASSERT_TRUE(File.flush());
    ASSERT_TRUE(File.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + ++Written),
                                 QFileDevice::FileModificationTime));
}

inline QString CellText(const TGuideWindow* Guide, int Row, int Column) {
    const QTableWidgetItem* Cell = Guide->List->Table->item(Row, Column);
    return Cell ? Cell->text() : QStringLiteral("<none>");
}

class TGuideWindowTest : public TWindowTest {
protected:
    void SetUp() override {
        QFile::remove(SettingsFile());
        TWindowTest::SetUp();
    }
    void TearDown() override {
        CloseGuide();
        Window.reset();
        QFile::remove(SettingsFile());
    }

    TGuideWindow* Open() {
        Window->GuideAction->trigger();
        return Window->GuideWindow();
    }
    // The guide closed, as by its close box, and gone.
    void CloseGuide() {
        if (TGuideWindow* Guide = Window ? Window->GuideWindow() : nullptr)
            Guide->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The program started anew, the guide opened again.
    TGuideWindow* Restart() {
        CloseGuide();
        Window.reset();
        TWindowTest::SetUp();
        return Open();
    }

    // The fields typed in, and the sweep they ask for ended (on a slow
    // machine it may outlast the wait before the window shows its
    // progress).
    static void Fill(TGuideWindow* Guide, const TGuideFieldTexts& Texts = {}) {
        Guide->Fields->GoalEdit->setText(QString::fromUtf8(Texts.Goal));
        Guide->Fields->LevelEdit->setText(QString::fromUtf8(Texts.Level));
        Guide->Fields->MoneyEdit->setText(QString::fromUtf8(Texts.Money));
        Guide->Fields->MiragePriceEdit->setText(QString::fromUtf8(Texts.MiragePrice));
        Guide->Fields->StonePriceEdit->setText(QString::fromUtf8(Texts.StonePrice));
        WaitForTheSweep(Guide);
    }
    static void WaitForTheSweep(const TGuideWindow* Guide) {
        ASSERT_TRUE(WaitFor([Guide] { return !Guide->Sweeping(); })) << "the sweep never ended";
    }

    // Pumps events until Done or about Seconds have passed.
    template <typename Condition>
    static bool WaitFor(Condition&& Done, int Seconds = 60) {
        for (int Pass = 0; Pass < Seconds * 100 && !Done(); ++Pass)
            QTest::qWait(10);
        return Done();
    }
};

} // namespace guidetest
