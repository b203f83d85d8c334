// Downloads that start at https, from a local TLS server in front of the
// scripted plain one. Its certificate is made at start; the download trusts
// it only where a test hands it over.

#include "update/DownloadToFile.h"

#include "tests/support/TestEnvironment.h"
#include "tests/update/LocalHttpServer.h"
#include "tests/update/LocalHttpsServer.h"
#include "tests/update/TestFolder.h"
#include "tests/update/TestLimits.h"

#include <gtest/gtest.h>

namespace {

constexpr TDownloadLimits TestLimits = TestDownloadLimits();

const std::string OlderFile = "older build, must survive a failed download";

class HttpsDownload : public testing::Test {
protected:
    void SetUp() override {
        // The name the certificate is not for must not go to a proxy either.
        SetEnvironmentValue("no_proxy", "127.0.0.1,localhost");
        SetEnvironmentValue("NO_PROXY", "127.0.0.1,localhost");
        Folder.Write("authorities.pem", Secure.CertificatePem());
        Trusting.CertificateAuthorities = Folder / "authorities.pem";
        Folder.Write("target.bin", OlderFile);
    }

    // Failed: the older file as it was, and nothing else left behind.
    void ExpectNothingWritten() const {
        EXPECT_EQ(Folder.Read("target.bin"), OlderFile);
        EXPECT_EQ(Folder.Names(), (std::vector<std::string>{"authorities.pem", "target.bin"}));
    }

    TLocalHttpServer Plain;
    TLocalHttpsServer Secure{Plain};
    TTestFolder Folder;
    TDownloadChecks Trusting;
    const std::string Body = PatternBytes(300000);
};

TEST_F(HttpsDownload, FetchesFromAServerWhoseCertificateItTrusts) {
    Plain.ServeFile("/f", Body);
    ASSERT_TRUE(
        DownloadToFile(Secure.Url("/f"), Folder / "target.bin", nullptr, TestLimits, Trusting));
    EXPECT_EQ(Folder.Read("target.bin"), Body);
}

TEST_F(HttpsDownload, FollowsRedirectsThatStayOnHttps) {
    Plain.ServeRedirect("/old", Secure.Url("/moved"));
    Plain.ServeRedirect("/moved", "/new");
    Plain.ServeFile("/new", "payload");
    ASSERT_TRUE(
        DownloadToFile(Secure.Url("/old"), Folder / "target.bin", nullptr, TestLimits, Trusting));
    EXPECT_EQ(Folder.Read("target.bin"), "payload");
    EXPECT_EQ(Plain.Requests(), (std::vector<std::string>{"/old", "/moved", "/new"}));
}

// Anyone between the program and the plain server could serve any file.
TEST_F(HttpsDownload, RefusesARedirectToPlainHttp) {
    Plain.ServeRedirect("/f", Plain.Url("/plain"));
    Plain.ServeFile("/plain", Body);
    EXPECT_FALSE(
        DownloadToFile(Secure.Url("/f"), Folder / "target.bin", nullptr, TestLimits, Trusting));
    ExpectNothingWritten();
    EXPECT_EQ(Plain.Requests(), std::vector<std::string>{"/f"}) << "nothing asked over http";
}

// The scheme is the same in any case; so is the rule.
TEST_F(HttpsDownload, RefusesARedirectToPlainHttpHoweverTheSchemeIsWritten) {
    Plain.ServeRedirect("/f", Plain.Url("/plain"));
    Plain.ServeFile("/plain", Body);
    for (const char* Scheme : {"HTTPS", "Https", "hTTps"}) {
        SCOPED_TRACE(Scheme);
        const std::string Address = Scheme + Secure.Url("/f").substr(std::string("https").size());
        EXPECT_FALSE(DownloadToFile(Address, Folder / "target.bin", nullptr, TestLimits, Trusting));
        ExpectNothingWritten();
    }
    EXPECT_EQ(Plain.Requests(), (std::vector<std::string>{"/f", "/f", "/f"}))
        << "each asked over https, nothing over http";
}

TEST_F(HttpsDownload, RefusesACertificateItDoesNotTrustOrThatNamesAnotherHost) {
    Plain.ServeFile("/f", Body);
    EXPECT_FALSE(DownloadToFile(Secure.Url("/f"), Folder / "target.bin", nullptr, TestLimits))
        << "the system's authorities know nothing of the test's certificate";
    ExpectNothingWritten();

    // The same server under a name its certificate is not for.
    const std::string Address = Secure.Url("/f");
    const std::string ByName = "https://localhost" + Address.substr(Address.rfind(':'));
    EXPECT_FALSE(DownloadToFile(ByName, Folder / "target.bin", nullptr, TestLimits, Trusting));
    ExpectNothingWritten();
    EXPECT_TRUE(Plain.Requests().empty());
}

} // namespace
