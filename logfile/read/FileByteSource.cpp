/*
 * Reads a disk file at the offsets asked for and turns failures into EFileError.
 */
#include "logfile/read/FileByteSource.h"

#include "base/Errors.h"

TFileByteSource::TFileByteSource(const QString& Path) : Path(Path), File(Path) {
    // Unbuffered: the reads are large already, and a buffer would copy them
    // once more.
    if (!File.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        Fail();
    OpenedSize = File.size();
}

std::size_t TFileByteSource::ReadAt(std::int64_t Offset, char* Into, std::size_t Size) {
    // Reads that follow on from each other need no seek.
    if (File.pos() != Offset && !File.seek(Offset))
        Fail();
    const qint64 Read = File.read(Into, qint64(Size));
    if (Read < 0)
        Fail();
    return std::size_t(Read);
}

// The reason is File's latest error, so call this straight after the failed operation.
void TFileByteSource::Fail() const {
    throw EFileError("Cannot open file \"" + Path.toStdString() + "\". " +
                     File.errorString().toStdString());
}
