#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// A new file in Target's folder that takes Target's place in one step when
// committed, so that Target is either as it was or complete. Dropped,
// nothing of it stays behind.
class TReplacingFile {
public:
    explicit TReplacingFile(std::filesystem::path Target);
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    bool IsOpen() const { return Handle != NoHandle; }
    bool Write(const char* Data, std::size_t Size);
    // Puts what was written on disk, makes it a plain data file (never an
    // executable one) and renames it over Target.
    bool Commit();

private:
    static constexpr std::intptr_t NoHandle = -1;

    void Close();

    std::filesystem::path Target;
    std::filesystem::path Path; // empty once committed or never made
    std::intptr_t Handle = NoHandle;
};
