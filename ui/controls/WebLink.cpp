/*
 * Hands a web address to the desktop's URL handler.
 */
#include "WebLink.h"

#include "QtText.h"

#include <QDesktopServices>
#include <QUrl>

void OpenWebAddress(const char* Address) {
    QDesktopServices::openUrl(QUrl(QStringOf(Address)));
}
