// The test build of the program: app/main.cpp's start-up as users get it,
// except that the check file comes from the address in
// ORVANE_TEST_CHECK_ADDRESS and that a test acts as the user through lines
// on standard input:
//   upper, lower     prints that log's lines as "line<TAB>text", then "end"
//   press CAPTION    presses the enabled button with that caption in any
//                    window; prints "pressed" or "no button", then "end"
//   box              presses OK on the message box that is up and prints
//                    "box<TAB>its text", or "no box"; then "end"
// Presses are made once the command has been answered, so that a run or a
// box they start never holds up the reply.

#include "app/BuildVariant.h"
#include "tools/common/CommandLine.h"
#include "ui/mainwindow/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Lines from standard input, read on a thread of their own: a notifier on
// the standard input handle works on Posix systems only. The thread stays
// blocked in its read when the program ends, so what it shares with the
// window outlives both.
struct TInputLines {
    std::mutex Lock;
    std::deque<std::string> Lines;
};

class TTestControl final : public QObject {
public:
    explicit TTestControl(TMainWindow& Window)
        : QObject(&Window), Window(Window), Input(std::make_shared<TInputLines>()) {
        std::thread([Shared = Input] {
            for (std::string Line; std::getline(std::cin, Line);) {
                const std::lock_guard Hold(Shared->Lock);
                Shared->Lines.push_back(std::move(Line));
            }
        }).detach();
        connect(&Poll, &QTimer::timeout, this, &TTestControl::AnswerWaitingLines);
        Poll.start(PollInterval);
    }

private:
    static constexpr int PollInterval = 10; // ms

    void AnswerWaitingLines() {
        std::deque<std::string> Waiting;
        {
            const std::lock_guard Hold(Input->Lock);
            Waiting.swap(Input->Lines);
        }
        for (std::string& Line : Waiting) {
            if (!Line.empty() && Line.back() == '\r')
                Line.pop_back();
            Answer(QString::fromStdString(Line));
        }
    }

    void Answer(const QString& Command) {
        if (Command == QLatin1String("upper") || Command == QLatin1String("lower")) {
            const TLogPane& Log =
                Command == QLatin1String("upper") ? *Window.UpperLog : *Window.LowerLog;
            for (std::int64_t Line = 0; Line < Log.LineCount(); ++Line)
                Print(QStringLiteral("line\t") + Log.LineText(Line));
        } else if (Command.startsWith(QLatin1String("press "))) {
            QPointer<QAbstractButton> Button = FindButton(Command.mid(6));
            Print(Button ? QStringLiteral("pressed") : QStringLiteral("no button"));
            if (Button)
                QTimer::singleShot(0, Button, [Button] { Button->click(); });
        } else if (Command == QLatin1String("box")) {
            QPointer<QMessageBox> Box =
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            Print(Box ? QStringLiteral("box\t") + Box->text() : QStringLiteral("no box"));
            if (Box)
                QTimer::singleShot(0, Box, [Box] { Box->button(QMessageBox::Ok)->click(); });
        } else {
            Print(QStringLiteral("unknown command"));
        }
        Print(QStringLiteral("end"));
    }

    static QAbstractButton* FindButton(const QString& Caption) {
        for (QWidget* Shown : QApplication::topLevelWidgets())
            for (QAbstractButton* Button : Shown->findChildren<QAbstractButton*>())
                if (Button->text() == Caption && Button->isVisible() && Button->isEnabled())
                    return Button;
        return nullptr;
    }

    static void Print(const QString& Line) {
        const QByteArray Utf8 = Line.toUtf8() + '\n';
        std::fwrite(Utf8.constData(), 1, std::size_t(Utf8.size()), stdout);
        std::fflush(stdout);
    }

    TMainWindow& Window;
    const std::shared_ptr<TInputLines> Input;
    QTimer Poll;
};

} // namespace

const char* CheckFileAddress() {
    const char* Address = std::getenv("ORVANE_TEST_CHECK_ADDRESS");
    return Address ? Address : "";
}

void OnMainWindowCreated(TMainWindow& Window) {
    // The test reads the answers as lines ending in a line feed alone.
    UseBinaryStandardStreams();
    new TTestControl(Window);
}
