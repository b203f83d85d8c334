#include "ui/updatewindow/FilePathText.h"

#include <QFile>

QString QStringOfPath(const std::filesystem::path& Path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(Path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(Path.native()));
#endif
}

std::filesystem::path PathOfQString(const QString& Name) {
#ifdef Q_OS_WIN
    return std::filesystem::path(Name.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(Name).toStdString());
#endif
}
