#pragma once

#include <QStringList>

class QCoreApplication;

// Qt's own texts (the file dialog, standard buttons, context menus) in
// Russian, to match the program's. They are Russian whatever the user's
// locale, because every text of ours is.

// Where Qt's translations may be, searched in order: a "translations" folder
// beside the program (a self-contained build carries them there), then the
// folder of the Qt the program runs on.
QStringList QtTranslationFolders();

// Installs Qt's Russian translation from the first of Folders that holds it,
// with the few texts of Qt's own dialogs that it lacks;
// the translator belongs to Application. Without one, Qt's texts stay
// English and nothing is said: the program works the same. Returns whether a
// translation was installed.
bool InstallQtTranslations(QCoreApplication& Application, const QStringList& Folders);
