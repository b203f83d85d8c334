#pragma once

#include <QString>

#include <filesystem>

// A file path as Qt names files, and back. Windows' own names are UTF-16, its
// narrow ones in an ANSI code page that holds few of the folder names a user
// may have; elsewhere names are bytes, which Qt reads in the system's encoding
// and keeps, byte for byte, where they are not valid in it. So no conversion
// here throws or changes a name.
QString QStringOfPath(const std::filesystem::path& Path);
std::filesystem::path PathOfQString(const QString& Name);
