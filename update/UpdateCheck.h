#pragma once

#include "update/CheckFile.h"
#include "update/DownloadToFile.h"
#include "update/UpdateCheckHost.h"
#include "update/UpdateFolders.h"

#include <chrono>
#include <string_view>

// The check file is small and the program waits for it at start: it may
// take a minute at most.
inline constexpr TDownloadLimits CheckDownloadLimits{
    .ConnectTimeout = std::chrono::seconds(20),
    .LowSpeedTime = std::chrono::seconds(20),
    .LowSpeedBytesPerSecond = 64,
    .TotalTimeout = std::chrono::seconds(60),
    .MaxBytes = MaxCheckFileBytes,
    .MaxRedirects = 5,
};

// The update check made at the main window's first activation: fetches the
// check file from Address into its folder (made if need be) and acts on it,
// all on the calling thread.
class TUpdateCheck {
public:
    static void Run(TUpdateCheckHost& Host, std::string_view Address, const TUpdateFolders& Folders,
                    const TDownloadLimits& Limits = CheckDownloadLimits);
};
