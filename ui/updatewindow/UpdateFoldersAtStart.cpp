#include "ui/updatewindow/UpdateFoldersAtStart.h"

#include "ui/updatewindow/FilePathText.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifndef Q_OS_WIN
#include <cstdlib>
#include <string>
#include <unistd.h>
#endif

namespace {

constexpr const char* ProbeNamePattern = ".orvane-probe-XXXXXX";

// Through UTF-16 on every system: Windows' narrow names are in its ANSI
// code page, which holds few of the names a user may have.
std::filesystem::path PathOf(const QString& Folder) {
    return Folder.isEmpty() ? std::filesystem::path() : PathOfQString(Folder);
}

} // namespace

bool CanCreateFilesIn(const std::filesystem::path& Folder) {
#ifdef Q_OS_WIN
    QTemporaryFile Probe(
        QDir(QStringOfPath(Folder)).filePath(QString::fromLatin1(ProbeNamePattern)));
    return Probe.open();
#else
    // By the folder's own bytes: Qt names no file whose name is not valid in
    // the system's encoding.
    std::string Name = (Folder / ProbeNamePattern).native();
    const int Probe = ::mkstemp(Name.data());
    if (Probe < 0)
        return false;
    ::close(Probe);
    ::unlink(Name.c_str());
    return true;
#endif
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
