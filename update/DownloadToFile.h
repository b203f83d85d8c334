#pragma once

#include "update/DownloadProgress.h"
#include "update/Sha256.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

// How long a download may wait and how much it may fetch.
struct TDownloadLimits {
    std::chrono::seconds ConnectTimeout{30};
    // A transfer slower than LowSpeedBytesPerSecond for this long has failed.
    std::chrono::seconds LowSpeedTime{30};
    long LowSpeedBytesPerSecond = 64;
    // Zero: no limit.
    std::chrono::seconds TotalTimeout{0};
    std::uint64_t MaxBytes = 0;
    long MaxRedirects = 5;
};

// What the downloaded file must be, and whom the download trusts.
struct TDownloadChecks {
    // When given, the file must have this SHA-256 digest.
    std::optional<TSha256Digest> Sha256;
    // When given, a PEM file of the certificate authorities that https
    // servers are verified against in place of the system's: the tests'
    // own servers have certificates nobody else trusts.
    std::filesystem::path CertificateAuthorities;
};

// Fetches the http:// or https:// Address into the file at Path, replacing
// any file there. Certificates are verified; redirects are followed to http
// and https, and from an https address to https only. Only a complete
// transfer with a 2xx status (and the digest Checks asks for) counts: then
// the data, gathered in a temporary file in Path's folder, is renamed over
// Path and the result is true. Anything else leaves Path as it was, removes
// the temporary file and gives false; nothing escapes as an exception. The
// download holds a reference to Progress, when given, until it returns.
bool DownloadToFile(std::string_view Address, const std::filesystem::path& Path,
                    std::shared_ptr<IDownloadProgress> Progress, const TDownloadLimits& Limits = {},
                    const TDownloadChecks& Checks = {});
