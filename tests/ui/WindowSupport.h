#pragma once

// What the window tests share: a dialog seam that records instead of showing,
// reference hosts that play the same run without a window, and a fixture
// with a fresh main window.

#include "base/AppIdentity.h"
#include "base/Colour.h"
#include "run/DrawSource.h"
#include "run/RefineRun.h"
#include "run/RunHost.h"
#include "tests/support/StoneCostTexts.h"
#include "text/ParseInt32.h"
#include "ui/controls/ApplicationTitle.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/DigitEdit.h"
#include "ui/logpane/LogPane.h"
#include "ui/mainwindow/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Readable failures: gtest would print a QString as its bytes.
inline void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}

// Every box and dialog the window asks for, in order, as "message: <text>",
// "error: <text>" or "save: <offered file name>", with the caption the
// program's boxes would carry.
class TRecordingDialogs final : public TDialogs {
public:
    std::vector<QString> Shown;
    std::vector<QString> Captions;
    // The answer to the next save dialog; empty means the user cancels.
    std::optional<QString> SavePath;
    // Called after a box has been recorded, as if the user acted while it
    // was up.
    std::function<void()> WhileShown;

    void ShowMessage(QWidget*, const QString& Text) override { Record("message: " + Text); }
    void ShowError(QWidget*, const QString& Text) override { Record("error: " + Text); }
    std::optional<QString> AskSavePath(QWidget*, const QString& FileName) override {
        Record("save: " + FileName);
        return SavePath;
    }

private:
    void Record(const QString& What) {
        Shown.push_back(What);
        Captions.push_back(ApplicationTitle());
        if (WhileShown)
            WhileShown();
    }
};

// A menu title or item as the user reads it: its text without the "&" that
// marks the underlined letter.
inline QString ShownText(const QAction* Action) {
    return QString(Action->text()).remove(QLatin1Char('&'));
}

// One line of a log: its text and colour.
struct TLogLine {
    std::string Text;
    TColour Colour;
    bool operator==(const TLogLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TLogLine& Line) {
    return Out << '[' << std::hex << Line.Colour << std::dec << "] " << Line.Text;
}

// Plays a run without a window and keeps what the logs would get. The cancel
// request stands from the CancelAtPump-th pump on, as if it arrived during
// that pump.
class TReferenceHost final : public TCallByCallHost {
public:
    std::vector<TLogLine> Upper;
    std::vector<TLogLine> Lower;
    std::int64_t CancelAtPump = -1;
    std::int64_t Pumps = 0;
    std::string Price = "40000";

    void AppendUpper(std::string_view Text, TColour Colour) override {
        Upper.push_back({std::string(Text), Colour});
    }
    void AppendLower(std::string_view Text) override {
        Lower.push_back({std::string(Text), clWhite});
    }
    void ScrollUpper() override {}
    void ScrollLower() override {}
    void PumpEvents() override { ++Pumps; }
    bool CancelRequested() override { return CancelAtPump >= 0 && Pumps >= CancelAtPump; }
    std::int32_t ReadPrice() override { return ParseInt32(Price); }
};

// Plays a run without a window into a log pane of its own, sized as Like,
// one call at a time: the view the window's upper log is to end with.
class TPaneReferenceHost final : public TCallByCallHost {
public:
    explicit TPaneReferenceHost(const TLogPane& Like) {
        Upper.resize(Like.size());
        Upper.show();
        QCoreApplication::processEvents();
    }

    // What the log showed at the pump where the cancel arrived.
    struct TView {
        std::int64_t Lines = -1;
        std::int64_t Rows = -1;
        std::int64_t Top = -1;
        bool operator==(const TView&) const = default;
    };
    static TView ViewOf(const TLogPane& Pane) {
        return {Pane.LineCount(), Pane.RowCount(), Pane.FirstVisibleRow()};
    }

    TLogPane Upper;
    std::int64_t CancelAtPump = -1;
    std::int64_t Pumps = 0;
    TView AtCancel;

    void AppendUpper(std::string_view Text, TColour Colour) override {
        Upper.AppendLine(Text, Colour);
    }
    void AppendLower(std::string_view) override {}
    void ScrollUpper() override { Upper.PageDown(); }
    void ScrollLower() override {}
    void PumpEvents() override {
        if (++Pumps == CancelAtPump)
            AtCancel = ViewOf(Upper);
    }
    bool CancelRequested() override { return CancelAtPump >= 0 && Pumps >= CancelAtPump; }
    std::int32_t ReadPrice() override { return 40000; }
};

// The lines of Pane with the colour each one is shown in (a line in one
// colour has one run).
inline std::vector<TLogLine> LinesOf(const TLogPane& Pane) {
    std::vector<TLogLine> Lines;
    for (std::int64_t Line = 0; Line < Pane.LineCount(); ++Line) {
        const TRichLine& Paragraph = Pane.Content().Paragraph(Line);
        Lines.push_back({Paragraph.Text.toStdString(),
                         Paragraph.Runs.empty() ? clWhite : Paragraph.Runs.front().Colour});
    }
    return Lines;
}

inline std::vector<std::string> TextsOf(const TLogPane& Pane) {
    std::vector<std::string> Texts;
    for (std::int64_t Line = 0; Line < Pane.LineCount(); ++Line)
        Texts.push_back(Pane.LineText(Line).toStdString());
    return Texts;
}

inline constexpr std::uint32_t TestSeed = 20260;

// The test locale that LC_ALL names (the tests are registered with one), or
// none.
inline const TTestLocale* EnvironmentLocale() {
    const char* Name = std::getenv("LC_ALL");
    for (const TTestLocale& Locale : TestLocales)
        if (Name && std::strcmp(Name, Locale.Name) == 0)
            return &Locale;
    return nullptr;
}

// A run's summary as the user reads it, written out by hand; no stone cost
// in the no-stones mode.
struct TSummaryText {
    const char* Tag; // "[небесный камень]"
    std::int64_t Attempts;
    const char* StoneCostComma;
    const char* StoneCostDot;
    const char* MirageCost;
};

// The two white summary lines of Summary under Locale.
inline std::vector<TLogLine> SummaryLines(const TSummaryText& Summary, const TTestLocale& Locale) {
    const std::string Tag = Summary.Tag;
    std::string CostLine = Tag;
    if (Summary.StoneCostComma)
        CostLine += std::string(" Стоимость камней: ") +
                    (Locale.Comma ? Summary.StoneCostComma : Summary.StoneCostDot) +
                    " руб, Cтоимость миражей: ";
    else
        CostLine += " Cтоимость миражей: ";
    CostLine += Summary.MirageCost;
    return {{Tag + " Попыток\\Миражей\\Камней: " + std::to_string(Summary.Attempts), clWhite},
            {CostLine, clWhite}};
}

// A fresh main window with recorded boxes and a fixed seed, as the program
// has it after start.
class TWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetApplicationTitle(QString::fromUtf8(AppTitleAtStart));
        Window = std::make_unique<TMainWindow>(TMainWindow::TOptions{&Dialogs, TestSeed});
        QObject::connect(Window.get(), &TMainWindow::Closed, [this] {
            ++ClosedCount;
            LowerLinesWhenClosed = Window->LowerLog->LineCount();
        });
    }

    void SetFields(const char* Start, const char* End, const char* Price = "40000") {
        Window->StartLevelEdit->setText(QString::fromUtf8(Start));
        Window->EndLevelEdit->setText(QString::fromUtf8(End));
        Window->MiragePriceEdit->setText(QString::fromUtf8(Price));
    }

    // The window is idle as after start: no run, mode buttons on, Cancel off.
    void ExpectIdle() const {
        EXPECT_TRUE(Window->IdleFlag);
        EXPECT_FALSE(Window->CancelFlag);
        EXPECT_FALSE(Window->CancelButton->isEnabled());
        for (const QPushButton* Mode :
             {Window->NoStonesButton, Window->HeavenlyStoneButton, Window->UndergroundStoneButton,
              Window->CreationStoneButton})
            EXPECT_TRUE(Mode->isEnabled());
    }

    TRecordingDialogs Dialogs;
    std::unique_ptr<TMainWindow> Window;
    int ClosedCount = 0;
    std::int64_t LowerLinesWhenClosed = -1;
};

// The run Execute makes from Seed without a window.
inline TReferenceHost ReferenceRun(TRefineMode Mode, int Start, int End, std::uint32_t Seed,
                                   std::int64_t CancelAtPump = -1, std::string Price = "40000") {
    TReferenceHost Host;
    Host.CancelAtPump = CancelAtPump;
    Host.Price = std::move(Price);
    DrawSource().DrawSeed = Seed;
    TRefineRun::Execute(Mode, Start, End, Host);
    return Host;
}
