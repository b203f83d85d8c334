#pragma once

#include <cstdint>

// Receives a download's progress while the download call is under way, on
// the calling thread. Shared by reference count between its owner and the
// download in progress.
class IDownloadProgress {
public:
    virtual ~IDownloadProgress() = default;

    // Bytes received so far and bytes expected (0 while the size is unknown).
    // Called only when one of the two has changed.
    virtual void OnProgress(std::uint64_t Progress, std::uint64_t ProgressMax) = 0;
};
