#include "update/DownloadToFile.h"

#include "base/AppIdentity.h"
#include "text/AsciiText.h"
#include "text/Utf8Path.h"
#include "update/ReplacingFile.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace {

constexpr const char* AllowedProtocols = "http,https";
// A redirect from https to plain http would let anyone on the way serve the file.
constexpr const char* ProtocolsAfterHttps = "https";
constexpr std::string_view HttpsScheme = "https://";
constexpr std::string_view AllowedSchemes[] = {"http://", HttpsScheme};

bool CurlReady() {
    // A function-local static is initialised once, even with several threads calling. A failed
    // initialisation is remembered too and not tried again.
    static const bool Ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return Ready;
}

// libcurl would guess a scheme for a bare "0" or "host/path" and quietly
// fetch over plain HTTP; only an address that names its scheme is taken.
bool IsAcceptableAddress(std::string_view Address) {
    // Control characters are refused anywhere in the address, before the scheme is looked at.
    for (const char C : Address)
        if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F)
            return false;
    for (const std::string_view Scheme : AllowedSchemes)
        if (StartsWithIgnoringAsciiCase(Address, Scheme))
            return true;
    return false;
}

// The pointers are borrowed from Download's locals and arguments, so they must stay valid until
// curl_easy_perform returns.
struct TTransfer {
    TReplacingFile* File = nullptr;
    TSha256* Digest = nullptr; // of what was received, where one is asked for
    std::uint64_t Received = 0;
    std::uint64_t MaxBytes = 0;
    IDownloadProgress* Progress = nullptr;
    std::uint64_t ReportedProgress = 0;
    std::uint64_t ReportedMax = 0;
    bool ReportedAny = false;
};

// Returning anything but Count ends the transfer with an error.
std::size_t ReceiveData(char* Data, std::size_t Size, std::size_t Count, void* User) {
    auto& Transfer = *static_cast<TTransfer*>(User);
    const std::size_t Bytes = Size * Count;
    // Tested before writing, so the file never grows past the limit, even when the server declares
    // no length. With MaxBytes 100 and 90 received, a block of 10 is taken and one of 11 ends the
    // transfer.
    if (Transfer.MaxBytes != 0 && Transfer.Received + Bytes > Transfer.MaxBytes)
        return 0;
    if (!Transfer.File->Write(Data, Bytes))
        return 0;
    if (Transfer.Digest != nullptr)
        Transfer.Digest->Add(Data, Bytes);
    Transfer.Received += Bytes;
    return Bytes;
}

// Non-zero aborts the transfer.
int ReportProgress(void* User, curl_off_t Expected, curl_off_t Received, curl_off_t, curl_off_t) {
    auto& Transfer = *static_cast<TTransfer*>(User);
    if (Transfer.Progress == nullptr)
        return 0;
    const auto Now = static_cast<std::uint64_t>(Received > 0 ? Received : 0);
    const auto Max = static_cast<std::uint64_t>(Expected > 0 ? Expected : 0);
    // ReportedAny lets a first report of 0 and 0 through, which would otherwise equal the initial
    // fields and be dropped.
    if (Transfer.ReportedAny && Now == Transfer.ReportedProgress && Max == Transfer.ReportedMax)
        return 0;
    Transfer.ReportedAny = true;
    Transfer.ReportedProgress = Now;
    Transfer.ReportedMax = Max;
    // An exception must not unwind through libcurl's C code, so it becomes an abort code here.
    try {
        Transfer.Progress->OnProgress(Now, Max);
    } catch (...) {
        return 1;
    }
    return 0;
}

using TCurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

bool Configure(CURL* Curl, const std::string& Address, TTransfer& Transfer,
               const TDownloadLimits& Limits, const std::string& CertificateAuthorities) {
    bool Ok = true;
    const auto Set = [&](CURLoption Option, auto Value) {
        // After the first failure, no further option is set. curl_easy_setopt is variadic and
        // converts nothing, so each value must already have the type its option expects, hence the
        // L suffixes and casts.
        Ok = Ok && curl_easy_setopt(Curl, Option, Value) == CURLE_OK;
    };
    Set(CURLOPT_URL, Address.c_str());
    Set(CURLOPT_PROTOCOLS_STR, AllowedProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR,
        StartsWithIgnoringAsciiCase(Address, HttpsScheme) ? ProtocolsAfterHttps : AllowedProtocols);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, Limits.MaxRedirects);
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!CertificateAuthorities.empty())
        Set(CURLOPT_CAINFO, CertificateAuthorities.c_str());
    Set(CURLOPT_NOSIGNAL, 1L);
    // Makes a status of 400 or above fail the transfer instead of saving the error page as the
    // file.
    Set(CURLOPT_FAILONERROR, 1L);
    Set(CURLOPT_USERAGENT, AppTitle);
    Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(Limits.ConnectTimeout.count()));
    Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(Limits.LowSpeedTime.count()));
    Set(CURLOPT_LOW_SPEED_LIMIT, Limits.LowSpeedBytesPerSecond);
    // Zero means no overall limit to libcurl, which is what UpdateDownloadLimits passes.
    Set(CURLOPT_TIMEOUT, static_cast<long>(Limits.TotalTimeout.count()));
    if (Limits.MaxBytes != 0)
        Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Limits.MaxBytes));
    Set(CURLOPT_WRITEFUNCTION, &ReceiveData);
    // libcurl keeps this pointer without copying what it points to.
    Set(CURLOPT_WRITEDATA, static_cast<void*>(&Transfer));
    Set(CURLOPT_XFERINFOFUNCTION, &ReportProgress);
    Set(CURLOPT_XFERINFODATA, static_cast<void*>(&Transfer));
    // libcurl leaves progress callbacks off by default, so without this ReportProgress would not
    // be called.
    Set(CURLOPT_NOPROGRESS, 0L);
    return Ok;
}

// Everything the server promised arrived, with a success status.
bool TransferComplete(CURL* Curl, CURLcode Result, const TTransfer& Transfer) {
    if (Result != CURLE_OK)
        return false;
    long Status = 0;
    if (curl_easy_getinfo(Curl, CURLINFO_RESPONSE_CODE, &Status) != CURLE_OK || Status < 200 ||
        Status > 299)
        return false;
    curl_off_t Declared = -1;
    if (curl_easy_getinfo(Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &Declared) != CURLE_OK)
        return false;
    // A negative value means that the server declared no length, and then there is nothing to
    // compare. With 1000 declared and 900 received, the download fails.
    return Declared < 0 || static_cast<std::uint64_t>(Declared) == Transfer.Received;
}

bool Download(std::string_view Address, const std::filesystem::path& Path,
              IDownloadProgress* Progress, const TDownloadLimits& Limits,
              const TDownloadChecks& Checks) {
    if (!IsAcceptableAddress(Address) || !CurlReady())
        return false;
    TCurlHandle Curl(curl_easy_init(), &curl_easy_cleanup);
    if (!Curl)
        return false;
    // Opened only after the address and curl have passed, so a refused address does not get as far
    // as the destination.
    TReplacingFile File(Path);
    if (!File.IsOpen())
        return false;
    TTransfer Transfer;
    Transfer.File = &File;
    Transfer.MaxBytes = Limits.MaxBytes;
    Transfer.Progress = Progress;
    std::optional<TSha256> Digest;
    // The hasher exists only when a digest was asked for, which also makes the dereference of
    // Checks.Sha256 below valid.
    if (Checks.Sha256)
        Transfer.Digest = &Digest.emplace();
    const std::string AddressText(Address);
    const std::string CertificateAuthorities = Utf8FromPath(Checks.CertificateAuthorities);
    if (!Configure(Curl.get(), AddressText, Transfer, Limits, CertificateAuthorities))
        return false;
    const CURLcode Result = curl_easy_perform(Curl.get());
    if (!TransferComplete(Curl.get(), Result, Transfer))
        return false;
    if (Digest && Digest->Digest() != *Checks.Sha256)
        return false;
    // Reached only when every check has passed, since the earlier failures return without
    // committing.
    return File.Commit();
}

} // namespace

bool DownloadToFile(std::string_view Address, const std::filesystem::path& Path,
                    std::shared_ptr<IDownloadProgress> Progress, const TDownloadLimits& Limits,
                    const TDownloadChecks& Checks) {
    try {
        return Download(Address, Path, Progress.get(), Limits, Checks);
    } catch (...) {
        return false;
    }
}
