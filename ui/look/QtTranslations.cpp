#include "ui/look/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's widgets module only: the program uses no other module with texts.
const QString QtCatalogue = QStringLiteral("qtbase_ru");
const QString BundledFolderName = QStringLiteral("translations");

} // namespace

QStringList QtTranslationFolders() {
    return {QDir(QCoreApplication::applicationDirPath()).filePath(BundledFolderName),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool InstallQtTranslations(QCoreApplication& Application, const QStringList& Folders) {
    for (const QString& Folder : Folders) {
        // An empty folder would mean the working folder to QTranslator.
        if (Folder.isEmpty())
            continue;
        auto* Translator = new QTranslator(&Application);
        if (Translator->load(QtCatalogue, Folder) && Application.installTranslator(Translator))
            return true;
        delete Translator;
    }
    return false;
}
