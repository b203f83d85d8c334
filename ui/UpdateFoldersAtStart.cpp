/*
 * Collects what ChooseUpdateFolders decides by: the program's folder, the user's standard cache
 * and download folders, and a test of whether files can be created in a folder.
 */
#include "UpdateFoldersAtStart.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

constexpr const char* ProbeNamePattern = ".orvane-probe-XXXXXX";

std::filesystem::path PathOf(const QString& Folder) {
    // Qt gives an empty string for a location it cannot determine, which stays an empty path.
    return Folder.isEmpty() ? std::filesystem::path()
                            : std::filesystem::path(QFile::encodeName(Folder).toStdString());
}

} // namespace

bool CanCreateFilesIn(const std::filesystem::path& Folder) {
    const QString FolderName = QFile::decodeName(QByteArray::fromStdString(Folder.string()));
    QTemporaryFile Probe(QDir(FolderName).filePath(QString::fromLatin1(ProbeNamePattern)));
    // Tests by really making a file, which Probe's destructor removes again.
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
