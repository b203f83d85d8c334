#include "ui/look/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's widgets module only: the program uses no other module with texts.
const QString QtCatalogue = QStringLiteral("qtbase_ru");
const QString BundledFolderName = QStringLiteral("translations");

// Qt's catalogue, and the few texts it lacks: Qt 6 names the kinds of files
// in the file dialog's type column under a context that Debian's Russian
// catalogue has no entries for, so a folder would read "Folder".
class TQtRussian final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* Context, const char* Source, const char* Disambiguation,
                      int Count) const override {
        const QString Found = QTranslator::translate(Context, Source, Disambiguation, Count);
        if (!Found.isEmpty() || qstrcmp(Context, "QAbstractFileIconProvider") != 0)
            return Found;
        struct TKind {
            const char* Source;
            const char* Russian;
        };
        static constexpr TKind Kinds[] = {
            {"Folder", "Папка"}, {"File", "Файл"},          {"%1 File", "Файл %1"},
            {"Drive", "Диск"},   {"Unknown", "Неизвестно"}, {"File Folder", "Папка"},
        };
        for (const TKind& Kind : Kinds)
            if (qstrcmp(Source, Kind.Source) == 0)
                return QString::fromUtf8(Kind.Russian);
        return Found;
    }
};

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
        auto* Translator = new TQtRussian(&Application);
        if (Translator->load(QtCatalogue, Folder) && Application.installTranslator(Translator))
            return true;
        delete Translator;
    }
    return false;
}
