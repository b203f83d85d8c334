#include "UpdateFoldersAtStart.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

constexpr const char* ProbeNamePattern = ".orvane-probe-XXXXXX";

// Through UTF-16 on every system: Windows' narrow names are in its ANSI
// code page, which holds few of the names a user may have.
std::filesystem::path PathOf(const QString& Folder) {
    return Folder.isEmpty() ? std::filesystem::path()
                            : std::filesystem::path(Folder.toStdU16String());
}

} // namespace

bool CanCreateFilesIn(const std::filesystem::path& Folder) {
    const QString FolderName = QString::fromStdU16String(Folder.u16string());
    QTemporaryFile Probe(QDir(FolderName).filePath(QString::fromLatin1(ProbeNamePattern)));
    return Probe.open();
}

TUserFolders StandardUserFolders() {
    return {
        .Cache = PathOf(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)),
        .Downloads = PathOf(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)),
    };
}

TUpdateFolders UpdateFoldersAtStart(const std::filesystem::path& ProgramFolder) {
    return ChooseUpdateFolders(ProgramFolder, StandardUserFolders(), CanCreateFilesIn);
}
