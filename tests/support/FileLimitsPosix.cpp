/*
 * Makes writes run out of room, through a small tmpfs or a lowered RLIMIT_FSIZE, and undoes either
 * afterwards.
 */
#include "tests/support/FileLimits.h"

#include <QFile>

#include <csignal>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>

TSmallDisk::TSmallDisk(const QString& MountFolder, std::uint64_t Bytes) : Folder(MountFolder) {
    const std::string Options = "size=" + std::to_string(Bytes);
    IsMounted =
        ::mount("tmpfs", QFile::encodeName(Folder).constData(), "tmpfs", 0, Options.c_str()) == 0;
}

void TSmallDisk::Unmount() {
    if (IsMounted)
        ::umount2(QFile::encodeName(Folder).constData(), MNT_DETACH);
    // Cleared so that the destructor does nothing after an explicit Unmount.
    IsMounted = false;
}

bool WithFileSizeLimit(std::uint64_t Bytes, const std::function<void()>& Action) {
    rlimit Before{};
    if (getrlimit(RLIMIT_FSIZE, &Before) != 0)
        return false;
    // A write past the limit then fails with EFBIG instead of ending the process.
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Small = Before;
    // The hard limit stays, so the old soft limit can be restored without special rights.
    Small.rlim_cur = Bytes;
    const bool Limited = setrlimit(RLIMIT_FSIZE, &Small) == 0;
    if (Limited)
        Action();
    // Restored before the handler, while SIGXFSZ is still ignored.
    setrlimit(RLIMIT_FSIZE, &Before);
    std::signal(SIGXFSZ, OldHandler);
    return Limited;
}
