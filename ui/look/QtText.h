#pragma once

#include <QString>

#include <string_view>

// The program's own texts are UTF-8 (string literals, core's results, the
// check file's values); this is how Qt shows them.
inline QString QStringOf(std::string_view Utf8) {
    return QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size()));
}
