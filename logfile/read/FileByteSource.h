#pragma once

#include "logfile/read/ByteSource.h"

#include <QFile>
#include <QString>

// A file's bytes read from disk as the reader asks for them, never all at
// once.
class TFileByteSource final : public TByteSource {
public:
    // Throws EFileError("Cannot open file \"<path>\". <reason>").
    explicit TFileByteSource(const QString& Path);

    // The size when it was opened.
    std::int64_t Size() const { return OpenedSize; }

    // Throws EFileError as the constructor does when the read fails.
    std::size_t ReadAt(std::int64_t Offset, char* Into, std::size_t Size) override;

private:
    [[noreturn]] void Fail() const;

    QString Path;
    QFile File;
    std::int64_t OpenedSize = 0;
};
