#include "tests/support/FileLimits.h"

// Windows mounts no file system of a given size for an ordinary program and
// has no limit on the size of a process's files.
TSmallDisk::TSmallDisk(const QString& MountFolder, std::uint64_t) : Folder(MountFolder) {}

void TSmallDisk::Unmount() {}

bool WithFileSizeLimit(std::uint64_t, const std::function<void()>&) {
    return false;
}
