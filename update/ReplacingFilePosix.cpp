#include "update/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// Whatever is fetched is data to the program: never marked executable.
constexpr mode_t DataFileMode = 0644;
constexpr const char* TemporaryNamePattern = ".orvane-download-XXXXXX";

} // namespace

TReplacingFile::TReplacingFile(std::filesystem::path TargetPath) : Target(std::move(TargetPath)) {
    // The target's own folder keeps both names on one file system, which rename requires.
    const std::filesystem::path Folder =
        Target.has_parent_path() ? Target.parent_path() : std::filesystem::path(".");
    std::string Name = (Folder / TemporaryNamePattern).string();
    const int Fd = mkostemp(Name.data(), O_CLOEXEC);
    if (Fd >= 0) {
        Handle = Fd;
        Path = Name;
    }
}

TReplacingFile::~TReplacingFile() {
    Close();
    if (!Path.empty())
        unlink(Path.c_str());
}

void TReplacingFile::Close() {
    if (Handle != NoHandle)
        close(int(Handle));
    Handle = NoHandle;
}

bool TReplacingFile::Write(const char* Data, std::size_t Size) {
    while (Size > 0) {
        const ssize_t Written = write(int(Handle), Data, Size);
        if (Written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        Data += Written;
        Size -= static_cast<std::size_t>(Written);
    }
    return true;
}

bool TReplacingFile::Commit() {
    const int Fd = int(Handle);
    if (fchmod(Fd, DataFileMode) != 0 || fsync(Fd) != 0)
        return false;
    // Forgotten before close, so that after a failed close the destructor cannot close the same
    // descriptor number again; Path stays set and the file is still unlinked.
    Handle = NoHandle;
    if (close(Fd) != 0)
        return false;
    if (std::rename(Path.c_str(), Target.c_str()) != 0)
        return false;
    Path.clear();
    return true;
}
