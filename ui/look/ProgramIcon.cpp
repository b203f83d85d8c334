/*
 * Gathers the pictures held in Qt's resources into one QIcon, built anew on each call.
 */
#include "ui/look/ProgramIcon.h"

#include <QIcon>
#include <QString>

namespace {

constexpr const char* IconFiles[] = {":/orvane/icon-16.png", ":/orvane/icon-32.png",
                                     ":/orvane/icon-48.png", ":/orvane/icon.png"};

} // namespace

QIcon ProgramIcon() {
    QIcon Icon;
    // No size is passed, so QIcon goes by each picture's own.
    for (const char* File : IconFiles)
        Icon.addFile(QString::fromLatin1(File));
    return Icon;
}
