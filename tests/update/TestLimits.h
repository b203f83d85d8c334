#pragma once

#include "update/DownloadToFile.h"

#include <chrono>
#include <cstdint>

// Download limits with short waits, so that a stalled server fails a test
// quickly. MaxBytes 0: no cap.
constexpr TDownloadLimits TestDownloadLimits(std::uint64_t MaxBytes = 0) {
    using namespace std::chrono_literals;
    return {.ConnectTimeout = 2s,
            .LowSpeedTime = 1s,
            .LowSpeedBytesPerSecond = 64,
            .TotalTimeout = 20s,
            .MaxBytes = MaxBytes,
            .MaxRedirects = 5};
}
