/*
 * Turns the address into a URL for the desktop's own opener.
 */
#include "ui/controls/WebLink.h"

#include "ui/look/QtText.h"

#include <QDesktopServices>
#include <QUrl>

void OpenWebAddress(const char* Address) {
    QDesktopServices::openUrl(QUrl(QStringOf(Address)));
}
