// The program as a user starts it: the test build of app/main.cpp's start-up
// (app_test_build.cpp), copied into a folder of its own, named in Cyrillic
// letters, and started in another one as its working folder, seeded from the clock, with its check
// file from a local server, driven through its standard input.

#include "tests/support/ProcessLocale.h"
#include "tests/update/LocalHttpServer.h"
#include "tests/update/TestFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto Patience = 20s;
constexpr const char* ProgramName = "orvane-sim" PROGRAM_SUFFIX;
// The locale of the program's own users, with a decimal comma.
constexpr const char* UserLocale = "ru_RU.UTF-8";

class TProgramTest : public testing::Test {
protected:
    void TearDown() override {
        if (Program.state() != QProcess::NotRunning) {
            Program.kill();
            Program.waitForFinished();
        }
    }

    void Start(const std::string& CheckFile) {
        ASSERT_TRUE(LocaleInstalled(UserLocale)) << MissingLocaleMessage(UserLocale);
        // Windows keeps the number format in the user's settings, which a
        // program started from another one does not take from LC_ALL.
        UserFormat.emplace(UserLocale);
        Server.ServeFile("/update.sim", CheckFile);
        std::filesystem::copy_file(TEST_BUILD_PATH, ProgramFolder / ProgramName);
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("ORVANE_TEST_CHECK_ADDRESS"),
                           QString::fromStdString(Server.Url("/update.sim")));
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        Environment.insert(QStringLiteral("LC_ALL"), QString::fromUtf8(UserLocale));
        Program.setProcessEnvironment(Environment);
        Program.setWorkingDirectory(QString::fromStdString(Utf8FromPath(WorkingFolder.Path)));
        Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Program.start(QString::fromStdString(Utf8FromPath(ProgramFolder / ProgramName)), {});
        ASSERT_TRUE(Program.waitForStarted());
    }

    // The lines the program answers Command with, up to its "end".
    std::vector<std::string> Ask(const std::string& Command) {
        Program.write((Command + "\n").c_str());
        std::vector<std::string> Lines;
        const auto Deadline = std::chrono::steady_clock::now() + Patience;
        while (std::chrono::steady_clock::now() < Deadline) {
            while (Program.canReadLine()) {
                std::string Line = Program.readLine().toStdString();
                Line.pop_back();
                if (Line == "end")
                    return Lines;
                Lines.push_back(Line);
            }
            if (!Program.waitForReadyRead(100) && Program.state() == QProcess::NotRunning)
                break;
        }
        ADD_FAILURE() << "no answer to " << Command;
        return Lines;
    }

    // A log's lines, without the "line<TAB>" each comes with.
    std::vector<std::string> Log(const char* Which) {
        std::vector<std::string> Lines;
        for (const std::string& Line : Ask(Which))
            Lines.push_back(Line.substr(Line.find('\t') + 1));
        return Lines;
    }

    // Asks Command until the answer passes Done.
    template <typename Check>
    std::vector<std::string> AskUntil(const std::string& Command, Check Done) {
        const auto Deadline = std::chrono::steady_clock::now() + Patience;
        std::vector<std::string> Answer;
        do {
            Answer = Command == "upper" || Command == "lower" ? Log(Command.c_str()) : Ask(Command);
            if (Done(Answer))
                return Answer;
        } while (!Program.waitForFinished(50) && std::chrono::steady_clock::now() < Deadline);
        ADD_FAILURE() << "gave up on " << Command;
        return Answer;
    }

    void Press(const std::string& Caption) {
        EXPECT_EQ(Ask("press " + Caption), std::vector<std::string>{"pressed"}) << Caption;
    }

    void ExpectEndsOfItself() {
        EXPECT_TRUE(Program.waitForFinished(int(std::chrono::milliseconds(Patience).count())));
        EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Program.exitCode(), 0);
    }

    std::optional<TScopedNumericLocale> UserFormat;
    TLocalHttpServer Server;
    TTestFolder ProgramFolder{"Программы игрока-"};
    TTestFolder WorkingFolder;
    QProcess Program;
};

// Attempts x 6.69 roubles, worked out in kopecks, with a decimal comma.
std::string StoneCostWithComma(long long Attempts) {
    const long long Kopecks = Attempts * 669;
    const std::string Roubles = std::to_string(Kopecks / 100);
    const long long Rest = Kopecks % 100;
    if (Rest == 0)
        return Roubles;
    std::string Fraction{char('0' + Rest / 10), char('0' + Rest % 10)};
    if (Fraction.back() == '0')
        Fraction.pop_back();
    return Roubles + "," + Fraction;
}

TEST_F(TProgramTest, FindsNoUpdateRunsInTheUserLocaleAndEndsWithExit) {
    WorkingFolder.Write("developer.sim", "from the working folder\n");
    ProgramFolder.Write("update.sim", "[Update]\nBuild=999\n"); // an earlier check's
    WorkingFolder.Write("update.sim", "not the program's");
    Start("[Update]\nBuild=137\n");

    const std::vector<std::string> Upper = AskUntil("upper", [](const auto& Lines) {
        return !Lines.empty() && Lines.back() == "Обновлений нет";
    });
    EXPECT_EQ(Upper, (std::vector<std::string>{"from the working folder", "Проверка обновлений...",
                                               "Обновлений нет"}));
    EXPECT_EQ(ProgramFolder.Names(), std::vector<std::string>{ProgramName});
    EXPECT_EQ(WorkingFolder.Read("update.sim"), "not the program's");
    EXPECT_EQ(Server.Requests(), std::vector<std::string>{"/update.sim"});

    // A creation climb 0 -> 12 from the clock's seed.
    Press("Камень мироздания");
    const std::vector<std::string> Lower =
        AskUntil("lower", [](const auto& Lines) { return Lines.size() == 2; });
    ASSERT_EQ(Lower.size(), 2u);
    const std::string AttemptsPrefix = "[камень мироздания] Попыток\\Миражей\\Камней: ";
    ASSERT_EQ(Lower[0].rfind(AttemptsPrefix, 0), 0u) << Lower[0];
    const long long Attempts = std::stoll(Lower[0].substr(AttemptsPrefix.size()));
    EXPECT_GE(Attempts, 12);
    EXPECT_EQ(Lower[1], "[камень мироздания] Стоимость камней: " + StoneCostWithComma(Attempts) +
                            " руб, Cтоимость миражей: " + std::to_string(Attempts * 40000));

    Press("Выход");
    ExpectEndsOfItself();
}

TEST_F(TProgramTest, TerminateEndsTheProgramOnceItsReasonHasBeenSeen) {
    Start("[Terminate]\nTerminate=1\nReason=switched off for the test\n");

    const std::vector<std::string> Box = AskUntil(
        "box", [](const auto& Lines) { return Lines != std::vector<std::string>{"no box"}; });
    EXPECT_EQ(Box, std::vector<std::string>{"box\tswitched off for the test"});
    ExpectEndsOfItself();
    EXPECT_EQ(ProgramFolder.Names(), std::vector<std::string>{ProgramName})
        << "no update announced: the check file is deleted";
}

} // namespace

int main(int Count, char** Arguments) {
    QCoreApplication Application(Count, Arguments);
    testing::InitGoogleTest(&Count, Arguments);
    return RUN_ALL_TESTS();
}
