#pragma once

#include <QString>

#include <cstdint>

// Something at Path that exists but that no one can open as a file while the
// object lives, not even root: a socket on Linux, a file that another
// handle holds without sharing on Windows.
class TUnopenableFile {
public:
    explicit TUnopenableFile(const QString& Path);
    ~TUnopenableFile();
    TUnopenableFile(const TUnopenableFile&) = delete;
    TUnopenableFile& operator=(const TUnopenableFile&) = delete;

    bool Made() const { return Handle != NoHandle; }

private:
    static constexpr std::intptr_t NoHandle = -1;
    std::intptr_t Handle = NoHandle;
};
