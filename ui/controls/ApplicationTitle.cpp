/*
 * Keeps one title string for the whole process, made empty on first use.
 */
#include "ui/controls/ApplicationTitle.h"

namespace {

QString& StoredTitle() {
    static QString Title;
    return Title;
}

} // namespace

QString ApplicationTitle() {
    return StoredTitle();
}

void SetApplicationTitle(const QString& Title) {
    StoredTitle() = Title;
}
