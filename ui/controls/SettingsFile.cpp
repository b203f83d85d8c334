/*
 * Works out the settings path afresh at each call, so a folder given to KeepSettingsIn counts from
 * the next call on, and an empty one brings back the system's config location.
 */
#include "ui/controls/SettingsFile.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString& SettingsFolder() {
    static QString Folder;
    return Folder;
}

} // namespace

QString SettingsFile() {
    const QString Folder =
        SettingsFolder().isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            : SettingsFolder();
    return QDir(Folder).filePath(QStringLiteral("orvane-sim/orvane-sim.conf"));
}

void KeepSettingsIn(const QString& Folder) {
    SettingsFolder() = Folder;
}
