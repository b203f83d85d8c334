#include "update/DownloadToFile.h"

#include "tests/support/FileModes.h"
#include "tests/update/LocalHttpServer.h"
#include "tests/update/TestFolder.h"
#include "tests/update/TestLimits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

constexpr TDownloadLimits TestLimits = TestDownloadLimits();

// Put in place before a download so that an untouched target can be told from one that was
// emptied, cut short or removed.
const std::string OlderFile = "older build, must survive a failed download";

// Address is a function because the server's port is known only once a test has started its
// server, while the table is built before any test runs.
struct TFailureCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // ASCII letters and digits.
    const char* Name;
    // Scripts the server and gives the address to fetch.
    std::function<std::string(TLocalHttpServer&, const TTestFolder&)> Address;
    TDownloadLimits Limits = TestLimits;
};

// GoogleTest finds this by argument type and prints the name in its messages; without it the case
// would appear as raw bytes.
void PrintTo(const TFailureCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class DownloadFailure : public testing::TestWithParam<TFailureCase> {};

TEST_P(DownloadFailure, KeepsTheOlderFileAndLeavesNothingBehind) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    Folder.Write("target.bin", OlderFile);
    // This call also adds the routes and may write secret.txt, so it has to come before the
    // download and before the folder is listed.
    const std::string Address = GetParam().Address(Server, Folder);

    EXPECT_FALSE(DownloadToFile(Address, Folder / "target.bin", nullptr, GetParam().Limits));
    EXPECT_EQ(Folder.Read("target.bin"), OlderFile);
    // Names() is sorted and "secret.txt" comes before "target.bin", hence the insertion at the
    // front. A partial or temporary file left in the folder would make the lists differ.
    std::vector<std::string> Expected = {"target.bin"};
    if (Folder.Has("secret.txt"))
        Expected.insert(Expected.begin(), "secret.txt");
    EXPECT_EQ(Folder.Names(), Expected);
}

const std::string Body = PatternBytes(100000);

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadFailure,
    testing::Values(
        TFailureCase{"NotFound",
                     [](TLocalHttpServer& S, const TTestFolder&) { return S.Url("/missing"); }},
        TFailureCase{"ServerError",
                     [](TLocalHttpServer& S, const TTestFolder&) {
                         S.ServeStatus("/f", 500);
                         return S.Url("/f");
                     }},
        TFailureCase{"ConnectionRefused",
                     [](TLocalHttpServer&, const TTestFolder&) {
                         // The port has just been released and nothing listens there, so the
                         // connection is refused at once instead of timing out.
                         return "http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/f";
                     }},
        TFailureCase{"RedirectToLocalFile",
                     [](TLocalHttpServer& S, const TTestFolder& F) {
                         // The file really exists, so a download that followed the redirect would
                         // succeed and the test would notice.
                         F.Write("secret.txt", "local data that must not be copied");
                         S.ServeRedirect("/f", "file://" + (F / "secret.txt").string());
                         return S.Url("/f");
                     }},
        TFailureCase{"RedirectLoop",
                     [](TLocalHttpServer& S, const TTestFolder&) {
                         // The two addresses point at each other, so no file is ever reached and
                         // the download can end only by giving up.
                         S.ServeRedirect("/a", S.Url("/b"));
                         S.ServeRedirect("/b", S.Url("/a"));
                         return S.Url("/a");
                     }},
        TFailureCase{"StallMidFile",
                     [](TLocalHttpServer& S, const TTestFolder&) {
                         // Little enough before the stall that the speed falls
                         // below the limit as soon as the data stops.
                         S.ServeStall("/f", Body.substr(0, 1000), 40);
                         return S.Url("/f");
                     }},
        TFailureCase{"ClosedMidFile",
                     [](TLocalHttpServer& S, const TTestFolder&) {
                         // The header promises 100000 bytes and the connection closes after 50000.
                         // A client that took the close for the end of the file would keep half of
                         // it.
                         S.ServeCut("/f", Body, Body.size() / 2);
                         return S.Url("/f");
                     }},
        TFailureCase{"Garbage",
                     [](TLocalHttpServer& S, const TTestFolder&) {
                         // The answer has no status line and no headers, so there is no length or
                         // status to go by.
                         S.ServeGarbage("/f", "\x01\x02 not HTTP at all \xFF\r\n\r\n");
                         return S.Url("/f");
                     }},
        TFailureCase{
            "TooLarge",
            [](TLocalHttpServer& S, const TTestFolder&) {
                // The declared length of 100000 is already a hundred times MaxBytes, so the size
                // limit applies from the header on.
                S.ServeFile("/f", Body);
                return S.Url("/f");
            },
            TDownloadLimits{
                .ConnectTimeout = 2s, .LowSpeedTime = 1s, .TotalTimeout = 20s, .MaxBytes = 1000}},
        // libcurl would guess "http://" for these.
        TFailureCase{"BareZero", [](TLocalHttpServer&, const TTestFolder&) { return "0"; }},
        TFailureCase{"NoScheme",
                     [](TLocalHttpServer& S, const TTestFolder&) {
                         // The file is served so that a guessed scheme would lead to a successful
                         // download and fail the test.
                         S.ServeFile("/f", Body);
                         return S.Url("/f").substr(std::string("http://").size());
                     }},
        TFailureCase{"OtherScheme",
                     [](TLocalHttpServer& S, const TTestFolder& F) {
                         F.Write("secret.txt", "local data");
                         (void)S;
                         return "file://" + (F / "secret.txt").string();
                     }},
        TFailureCase{"HttpsToPlainServer",
                     [](TLocalHttpServer& S, const TTestFolder&) {
                         S.ServeFile("/f", Body);
                         return "https" + S.Url("/f").substr(4);
                     }}),
    [](const testing::TestParamInfo<TFailureCase>& Info) { return Info.param.Name; });

TEST(Download, StoresTheWholeFileOverTheOlderOneAndNeverExecutable) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    Folder.Write("target.bin", OlderFile);
    // The server looks routes up by the whole target, query included, so a download that lost
    // "?a=1&b=2" would get 404.
    Server.ServeFile("/f?a=1&b=2", Body);

    ASSERT_TRUE(
        DownloadToFile(Server.Url("/f?a=1&b=2"), Folder / "target.bin", nullptr, TestLimits));
    EXPECT_EQ(Folder.Read("target.bin"), Body);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"target.bin"});
    // Windows has no executable mode bit: there the name alone decides.
    if (const std::optional<bool> Executable = MarkedExecutable(Folder / "target.bin")) {
        EXPECT_FALSE(*Executable);
    }
}

TEST(Download, StoresIntoFoldersAndFilesWithCyrillicNames) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    std::filesystem::create_directories(Folder / "Игры/Орване");
    Folder.Write("Игры/Орване/обновление.zip", OlderFile);
    Server.ServeFile("/update.zip", Body);

    ASSERT_TRUE(DownloadToFile(Server.Url("/update.zip"), Folder / "Игры/Орване/обновление.zip",
                               nullptr, TestLimits));
    EXPECT_EQ(Folder.Read("Игры/Орване/обновление.zip"), Body);
    // Names() lists the top level only, so the inner folder is listed separately below; a leftover
    // beside the target would show up there.
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Игры"});
    std::vector<std::string> Inside;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder / "Игры/Орване"))
        Inside.push_back(Utf8FromPath(Entry.path().filename()));
    EXPECT_EQ(Inside, std::vector<std::string>{"обновление.zip"});
}

TEST(Download, FollowsHttpRedirects) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    // The first Location is a full address and the second a bare path, which the client has to
    // resolve against the address it is at.
    Server.ServeRedirect("/old", Server.Url("/moved"));
    Server.ServeRedirect("/moved", "/new");
    Server.ServeFile("/new", "payload");

    ASSERT_TRUE(DownloadToFile(Server.Url("/old"), Folder / "t", nullptr, TestLimits));
    EXPECT_EQ(Folder.Read("t"), "payload");
    EXPECT_EQ(Server.Requests(), (std::vector<std::string>{"/old", "/moved", "/new"}));
}

TEST(Download, EmptyFileIsAFile) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    Server.ServeFile("/empty", "");
    ASSERT_TRUE(DownloadToFile(Server.Url("/empty"), Folder / "t", nullptr, TestLimits));
    // Read() gives an empty string for a missing file too, so only this check proves that the file
    // was created.
    EXPECT_TRUE(Folder.Has("t"));
    EXPECT_EQ(Folder.Read("t"), "");
}

TEST(Download, KeepsNoMoreThanTheDeclaredLength) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    // "declared part" is exactly 13 characters; the header announces those, and the rest of the
    // body follows them on the wire.
    Server.ServeOverlong("/f", "declared part|extra bytes", 13);
    ASSERT_TRUE(DownloadToFile(Server.Url("/f"), Folder / "t", nullptr, TestLimits));
    EXPECT_EQ(Folder.Read("t"), "declared part");
}

TEST(Download, MissingFolderFails) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    Server.ServeFile("/f", "x");
    // The folder "no" was never created, so there is nowhere to put the file even though the
    // server has it.
    EXPECT_FALSE(DownloadToFile(Server.Url("/f"), Folder / "no" / "t", nullptr, TestLimits));
}

// Published SHA-256 test vectors: the digest of "abc" and of a million "a".
constexpr const char* AbcSha256 =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
// Written in capitals, unlike the one above, so the download tests take digests in both cases.
constexpr const char* MillionASha256 =
    "CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0";

TEST(Download, ReadsADigestAsSixtyFourHexDigitsOfEitherCase) {
    const std::optional<TSha256Digest> Digest =
        Sha256FromHex("BA7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015Ad");
    ASSERT_TRUE(Digest);
    // Two digits make one byte, the first pair being the first byte: "BA" gives 0xBA, "78" gives
    // 0x78, and the mixed "Ad" at the end gives 0xAD.
    EXPECT_EQ(Digest->front(), 0xBA);
    EXPECT_EQ(Digest->at(1), 0x78);
    EXPECT_EQ(Digest->back(), 0xAD);
    const std::string Abc = AbcSha256;
    // The wrong character sits at the start, in the middle and at the very end in turn, so a check
    // that skips some positions is caught. The other bad texts are empty, 63 and 65 digits long,
    // or begin with "0x" but still have 64 characters, so that length alone cannot refuse them.
    std::string NotHex = Abc;
    NotHex[0] = 'g';
    std::string Blank = Abc;
    Blank[32] = ' ';
    std::string Sign = Abc;
    Sign[63] = '-';
    const std::string Bad[] = {"",    Abc.substr(1), Abc + "0",           NotHex,
                               Blank, Sign,          "0x" + Abc.substr(2)};
    // The array is looked up before the loop variable of the same name comes into scope; inside
    // the body Bad is one string.
    for (const std::string& Bad : Bad)
        EXPECT_FALSE(Sha256FromHex(Bad)) << Bad;
}

TEST(Download, KeepsAFileWithTheDigestItWasGiven) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    const std::string Million(1000000, 'a');
    // 1000000 bytes in pieces of 65536 make 16 sends, so the digest has to be carried across many
    // pieces of data.
    Server.ServeSlowly("/million", Million, 64 * 1024, 1ms);
    Server.ServeFile("/abc", "abc");
    Folder.Write("t", OlderFile);

    TDownloadChecks Checks;
    Checks.Sha256 = Sha256FromHex(MillionASha256);
    ASSERT_TRUE(DownloadToFile(Server.Url("/million"), Folder / "t", nullptr, TestLimits, Checks));
    EXPECT_EQ(Folder.Read("t"), Million);
    // The same Checks and target are used again, so the new digest must apply to the new file
    // alone, which replaces the million letters.
    Checks.Sha256 = Sha256FromHex(AbcSha256);
    ASSERT_TRUE(DownloadToFile(Server.Url("/abc"), Folder / "t", nullptr, TestLimits, Checks));
    EXPECT_EQ(Folder.Read("t"), "abc");
}

TEST(Download, FailsAFileWithAnotherDigestAndKeepsTheOlderOne) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    // One letter away from "abc" and just as long, so nothing but the digest can tell them apart.
    Server.ServeFile("/abd", "abd");
    Folder.Write("t", OlderFile);

    TDownloadChecks Checks;
    Checks.Sha256 = Sha256FromHex(AbcSha256);
    EXPECT_FALSE(DownloadToFile(Server.Url("/abd"), Folder / "t", nullptr, TestLimits, Checks));
    EXPECT_EQ(Folder.Read("t"), OlderFile);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"t"});
}

// Keeps the calls in the order they came. The test reads Calls only after DownloadToFile has
// returned.
class TRecordingProgress : public IDownloadProgress {
public:
    void OnProgress(std::uint64_t Progress, std::uint64_t ProgressMax) override {
        Calls.emplace_back(Progress, ProgressMax);
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> Calls;
};

TEST(Download, ReportsGrowingProgressUpToTheTotal) {
    TLocalHttpServer Server;
    TTestFolder Folder;
    const std::string Large = PatternBytes(512 * 1024);
    // 512 KiB in pieces of 64 KiB makes 8 sends with 20 ms between them, which leaves time for
    // reports in the middle.
    Server.ServeSlowly("/large", Large, 64 * 1024, 20ms);
    auto Progress = std::make_shared<TRecordingProgress>();

    ASSERT_TRUE(DownloadToFile(Server.Url("/large"), Folder / "t", Progress, TestLimits));
    ASSERT_FALSE(Progress->Calls.empty());
    EXPECT_EQ(Progress->Calls.back(), std::make_pair<std::uint64_t>(Large.size(), Large.size()));
    std::size_t Partial = 0;
    for (std::size_t I = 0; I < Progress->Calls.size(); ++I) {
        const auto [Now, Max] = Progress->Calls[I];
        if (I > 0) {
            EXPECT_GE(Now, Progress->Calls[I - 1].first);
            // Two calls in a row with the same pair would tell the listener nothing new, so they
            // count as a failure.
            EXPECT_NE(Progress->Calls[I], Progress->Calls[I - 1]);
        }
        // Counts reports strictly between start and end: (131072, 524288) counts, while (0,
        // 524288) and (524288, 524288) do not. Reports with another maximum are passed over.
        if (Max == Large.size() && Now > 0 && Now < Max)
            ++Partial;
    }
    EXPECT_GE(Partial, 2u) << "the bar should move through the middle";
}

} // namespace
