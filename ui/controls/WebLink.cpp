#include "WebLink.h"

#include <QDesktopServices>
#include <QUrl>

void OpenWebAddress(const char* Address) {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(Address)));
}
