#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// A file system of a few kilobytes mounted on an empty Folder, to be filled
// up; not mounted where the system or the test's rights allow none.
class TSmallDisk {
public:
    TSmallDisk(const QString& Folder, std::uint64_t Bytes);
    ~TSmallDisk() { Unmount(); }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return IsMounted; }
    void Unmount();

private:
    QString Folder;
    bool IsMounted = false;
};

// Runs Action while this process's files may not grow past Bytes; false,
// and Action not run, where the system has no such limit.
bool WithFileSizeLimit(std::uint64_t Bytes, const std::function<void()>& Action);
