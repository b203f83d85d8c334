/*
 * Runs whole update checks against a local HTTP server and a temporary folder, with a host that
 * records calls in place of the program's windows. The ordered list of those calls is the main
 * thing compared, so a missing, extra or moved call fails a test. The folder then shows whether
 * the check file was kept, deleted or left alone. One table covers check files that arrive and
 * another covers downloads that fail. Single tests cover an older file, separate folders, a folder
 * that cannot be made and an overlong answer.
 */
#include "update/UpdateCheck.h"

#include "tests/update/LocalHttpServer.h"
#include "tests/update/TestFolder.h"
#include "tests/update/TestLimits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The cap equals the largest check file allowed; the HugeFile case relies on it by sending one
// byte more.
constexpr TDownloadLimits TestLimits = TestDownloadLimits(MaxCheckFileBytes);

const std::string CheckPath = "/site/update.sim?attredirects=0&d=1";

// Writes down every call in order, as "<call>: <argument>".
class TRecordingHost : public TUpdateCheckHost {
public:
    void ClearCheckPending() override { Calls.push_back("clear pending"); }
    void AppendUpperLine(std::string_view Text) override {
        Calls.push_back("line: " + std::string(Text));
    }
    void ProcessEvents() override { Calls.push_back("process events"); }
    void ShowMessage(std::string_view Text, TModalShow Show) override {
        // The prefix records whether the box waits for the user, so a box that should not block
        // cannot pass for one that does.
        Calls.push_back(std::string(Show == TModalShow::WaitForUser ? "box: " : "flash box: ") +
                        std::string(Text));
    }
    void RequestQuit() override { Calls.push_back("quit"); }
    void ShowUpdateWindow(const TUpdateFolders& Folders, TModalShow Show) override {
        Calls.push_back(Show == TModalShow::WaitForUser ? "update window" : "flash update window");
        WindowFolders = Folders;
        // Looked up during the call, because a look after Run returns could not show that the file
        // was already there when the window opened.
        CheckFileWhileWindowOpen = std::filesystem::exists(Folders.CheckFileFolder / CheckFileName);
    }

    std::vector<std::string> Calls;
    TUpdateFolders WindowFolders;
    bool CheckFileWhileWindowOpen = false;
};

// What each run does first, whether or not the download succeeds. Failed is built from this list
// while the program starts, and objects in one file are initialised in order of definition, so
// this must stay above it.
const std::vector<std::string> Start = {"clear pending", "line: Проверка обновлений...",
                                        "process events"};

std::vector<std::string> StartThen(std::vector<std::string> Rest) {
    std::vector<std::string> All = Start;
    All.insert(All.end(), Rest.begin(), Rest.end());
    return All;
}

// CheckFileKept is true in just those cases whose Calls end with an update window; with no update
// to offer, the check file is deleted.
struct TCheckCase {
    const char* Name;
    std::string CheckFile;
    std::vector<std::string> Calls; // after the start
    bool CheckFileKept;
};

void PrintTo(const TCheckCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UpdateCheckOutcome : public testing::TestWithParam<TCheckCase> {};

TEST_P(UpdateCheckOutcome, FollowsTheCheckFile) {
    const TCheckCase& Case = GetParam();
    TLocalHttpServer Server;
    TTestFolder Folder;
    Server.ServeFile(CheckPath, Case.CheckFile);
    TRecordingHost Host;

    // ProgramFolder uses one path for both the check file and the update, which the folder
    // comparisons below count on.
    TUpdateCheck::Run(Host, Server.Url(CheckPath), TUpdateFolders::ProgramFolder(Folder.Path),
                      TestLimits);

    EXPECT_EQ(Host.Calls, StartThen(Case.Calls));
    EXPECT_EQ(Folder.Has(CheckFileName), Case.CheckFileKept);
    // A kept file must hold exactly the bytes served and must have been in place when the window
    // opened.
    if (Case.CheckFileKept) {
        EXPECT_EQ(Folder.Read(CheckFileName), Case.CheckFile);
        EXPECT_TRUE(Host.CheckFileWhileWindowOpen);
        EXPECT_EQ(Host.WindowFolders.CheckFileFolder, Folder.Path);
        EXPECT_EQ(Host.WindowFolders.UpdateFileFolder, Folder.Path);
    }
}

const std::string NoUpdate = "line: Обновлений нет";
const std::string UpdateFound = "line: Доступно обновление";

// Build 137 is no update and 138 is one, so these cases sit on both sides of the threshold. An
// empty file is a successful check with nothing to report, not a failure. Any flag other than 0
// counts as set, as -1 and 7 show. A request to quit does not end the run: the message and build
// steps still follow, and only their way of showing changes. A message comes before the line about
// the update.
INSTANTIATE_TEST_SUITE_P(
    Files, UpdateCheckOutcome,
    testing::Values(
        TCheckCase{"EmptyFileActsAsDefaults", "", {NoUpdate}, false},
        TCheckCase{"SameBuild", "[Update]\nBuild=137\n", {NoUpdate}, false},
        TCheckCase{"NewerBuild", "[Update]\nBuild=138\n", {UpdateFound, "update window"}, true},
        TCheckCase{
            "NewerBuildInHex", "[Update]\nBuild=0x8A\n", {UpdateFound, "update window"}, true},
        TCheckCase{"AllBitsBuildIsMinusOne", "[Update]\nBuild=0xFFFFFFFF\n", {NoUpdate}, false},
        TCheckCase{"CapitalSection", "[UPDATE]\nBUILD=200\n", {UpdateFound, "update window"}, true},
        TCheckCase{"Message",
                   "[Update]\nShowMessage=1\nMessage=Новая версия скоро\n",
                   {"box: Новая версия скоро", NoUpdate},
                   false},
        TCheckCase{
            "MessageFlagZero", "[Update]\nShowMessage=0\nMessage=hidden\n", {NoUpdate}, false},
        TCheckCase{"MessageWithoutText", "[update]\nShowMessage=-1\n", {"box: ", NoUpdate}, false},
        TCheckCase{"MessageThenUpdate",
                   "[Update]\nShowMessage=1\nMessage=m\nBuild=140\n",
                   {"box: m", UpdateFound, "update window"},
                   true},
        TCheckCase{"TerminateWithDefaultReason",
                   "[Terminate]\nTerminate=1\n",
                   {"box: программа отключена ее автором", "quit", NoUpdate},
                   false},
        TCheckCase{"TerminateWithReason",
                   "[Terminate]\nTerminate=7\nReason=\"Закрыто\"\n",
                   {"box: Закрыто", "quit", NoUpdate},
                   false},
        // After the request to end, nothing waits for the user.
        TCheckCase{"TerminateThenMessageAndUpdate",
                   "[Terminate]\nTerminate=1\nReason=r\n[Update]\nShowMessage=1\nMessage=m\n"
                   "Build=138\n",
                   {"box: r", "quit", "flash box: m", UpdateFound, "flash update window"},
                   true},
        TCheckCase{"TerminateZero", "[Terminate]\nTerminate=0\nReason=r\n", {NoUpdate}, false}),
    [](const testing::TestParamInfo<TCheckCase>& Info) { return Info.param.Name; });

// All failures look the same to the user: the usual start, then this one line, with no box, window
// or quit.
const std::vector<std::string> Failed =
    StartThen({"line: Ошибка проверки обновления. Файл не найден или сервер недоступен."});

// An older check file that would stop the program and announce an update if
// it were read.
const std::string OlderCheckFile = "[Terminate]\nTerminate=1\n[Update]\nBuild=999\n";

// Address sets up the server for its case and returns the address to check. It is a function
// because the table is built before any test has a server or knows its port.
struct TFailedCheckCase {
    const char* Name;
    std::function<std::string(TLocalHttpServer&)> Address;
};

void PrintTo(const TFailedCheckCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UpdateCheckFailure : public testing::TestWithParam<TFailedCheckCase> {};

TEST_P(UpdateCheckFailure, LogsOneLineAndLeavesTheOlderFileUnread) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    // Had this file been read, the calls would include a box, a quit and an update window, so
    // comparing with Failed also proves that it was not.
    Folder.Write(CheckFileName, OlderCheckFile);
    TRecordingHost Host;

    TUpdateCheck::Run(Host, GetParam().Address(Server), TUpdateFolders::ProgramFolder(Folder.Path),
                      TestLimits);

    EXPECT_EQ(Host.Calls, Failed);
    EXPECT_EQ(Folder.Read(CheckFileName), OlderCheckFile);
    // No partly downloaded file may stay behind next to the older one.
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{CheckFileName});
}

// NotFound registers nothing with the server, so the path is simply unknown to it. The other cases
// each break the download at a different point, from a refused connection to an answer that is not
// HTTP.
INSTANTIATE_TEST_SUITE_P(
    Servers, UpdateCheckFailure,
    testing::Values(
        TFailedCheckCase{"NotFound", [](TLocalHttpServer& S) { return S.Url(CheckPath); }},
        TFailedCheckCase{"ServerError",
                         [](TLocalHttpServer& S) {
                             S.ServeStatus(CheckPath, 500);
                             return S.Url(CheckPath);
                         }},
        TFailedCheckCase{"Unreachable",
                         [](TLocalHttpServer&) {
                             return "http://127.0.0.1:" + std::to_string(UnusedLocalPort()) +
                                    CheckPath;
                         }},
        TFailedCheckCase{"StallMidFile",
                         [](TLocalHttpServer& S) {
                             // The 9 is the length of "[Update]\n", which puts the Build line
                             // after that point. The short waits in TestLimits keep this case from
                             // holding up the run.
                             S.ServeStall(CheckPath, "[Update]\nBuild=500\n", 9);
                             return S.Url(CheckPath);
                         }},
        TFailedCheckCase{"RedirectToFile",
                         [](TLocalHttpServer& S) {
                             // A redirect may not lead from the web to a file on this machine, so
                             // this has to end as a failed check.
                             S.ServeRedirect(CheckPath, "file:///etc/hostname");
                             return S.Url(CheckPath);
                         }},
        TFailedCheckCase{"HugeFile",
                         [](TLocalHttpServer& S) {
                             // The body is one long comment, which would read as "no update" if it
                             // were accepted. The failure line therefore shows that the size alone
                             // was enough to refuse it.
                             S.ServeFile(CheckPath, std::string(MaxCheckFileBytes + 1, ';'));
                             return S.Url(CheckPath);
                         }},
        TFailedCheckCase{"Garbage",
                         [](TLocalHttpServer& S) {
                             S.ServeGarbage(CheckPath, "\x01\x02 not HTTP \xFF\r\n\r\n[Update]");
                             return S.Url(CheckPath);
                         }}),
    [](const testing::TestParamInfo<TFailedCheckCase>& Info) { return Info.param.Name; });

TEST(UpdateCheck, ReplacesAnOlderCheckFile) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    Folder.Write(CheckFileName, OlderCheckFile);
    Server.ServeFile(CheckPath, "[Update]\nBuild=138\n");
    TRecordingHost Host;

    TUpdateCheck::Run(Host, Server.Url(CheckPath), TUpdateFolders::ProgramFolder(Folder.Path),
                      TestLimits);

    // The older file would have added a box and a quit, so this list shows that only the new one
    // was read.
    EXPECT_EQ(Host.Calls, StartThen({UpdateFound, "update window"}));
    EXPECT_EQ(Folder.Read(CheckFileName), "[Update]\nBuild=138\n");
}

// A program folder the user may not write: the check file goes to the
// user's cache folder, made where it is missing, and is read and deleted
// there; the update window is handed both folders.
TEST(UpdateCheck, KeepsTheCheckFileInTheFolderChosenForIt) {
    TLocalHttpServer Server;
    TTestFolder Home;
    // Neither folder exists yet. They differ here, unlike in the tests that use ProgramFolder, so
    // a mix-up between them would show.
    const TUpdateFolders Folders{.CheckFileFolder = Home / ".cache" / "orvane-sim",
                                 .UpdateFileFolder = Home / "Downloads",
                                 .UpdateInProgramFolder = false};

    Server.ServeFile(CheckPath, "[Update]\nBuild=137\n");
    TRecordingHost NoUpdateHost;
    TUpdateCheck::Run(NoUpdateHost, Server.Url(CheckPath), Folders, TestLimits);
    EXPECT_EQ(NoUpdateHost.Calls, StartThen({NoUpdate}));
    EXPECT_TRUE(std::filesystem::is_directory(Folders.CheckFileFolder));
    EXPECT_TRUE(std::filesystem::is_empty(Folders.CheckFileFolder)) << "deleted there";

    // The second run finds the check folder already made by the first, so both the missing and the
    // existing folder are covered.
    Server.ServeFile(CheckPath, "[Update]\nBuild=138\n");
    TRecordingHost UpdateHost;
    TUpdateCheck::Run(UpdateHost, Server.Url(CheckPath), Folders, TestLimits);
    EXPECT_EQ(UpdateHost.Calls, StartThen({UpdateFound, "update window"}));
    EXPECT_TRUE(UpdateHost.CheckFileWhileWindowOpen);
    EXPECT_EQ(UpdateHost.WindowFolders.CheckFileFolder, Folders.CheckFileFolder);
    EXPECT_EQ(UpdateHost.WindowFolders.UpdateFileFolder, Folders.UpdateFileFolder);
    EXPECT_FALSE(UpdateHost.WindowFolders.UpdateInProgramFolder);
    // The Downloads folder is only passed on to the window; the check itself must not create it.
    EXPECT_EQ(Home.Names(), std::vector<std::string>{".cache"}) << "nothing made elsewhere";
}

TEST(UpdateCheck, ACheckFolderThatCannotBeMadeFailsTheCheck) {
    TLocalHttpServer Server;
    TTestFolder Home;
    // A plain file stands where the parent folder should be, so making the folder below it fails
    // whatever rights the test runs with. Denied permissions would not stop a run as root.
    Home.Write("cache", "a file where the folder would go");
    Server.ServeFile(CheckPath, "[Update]\nBuild=138\n");
    TRecordingHost Host;

    TUpdateCheck::Run(Host, Server.Url(CheckPath),
                      TUpdateFolders::ProgramFolder(Home / "cache" / "orvane-sim"), TestLimits);

    EXPECT_EQ(Host.Calls, Failed);
    EXPECT_EQ(Home.Read("cache"), "a file where the folder would go");
}

// A server that sends more than it announced: only the announced bytes are
// the check file, so the extra "8" never makes build 13 into 138.
TEST(UpdateCheck, ReadsNoMoreThanTheAnnouncedLength) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    // The announced part ends in the middle of the number, so it is still a valid check file, only
    // with another build.
    const std::string Announced = "[Update]\nBuild=13";
    Server.ServeOverlong(CheckPath, Announced + "8\n", Announced.size());
    TRecordingHost Host;

    TUpdateCheck::Run(Host, Server.Url(CheckPath), TUpdateFolders::ProgramFolder(Folder.Path),
                      TestLimits);

    // Extra bytes do not make the download fail: the result is the "no update" line for build 13,
    // and the check file is deleted as after any such check.
    EXPECT_EQ(Host.Calls, StartThen({NoUpdate}));
    EXPECT_FALSE(Folder.Has(CheckFileName));
}

} // namespace
