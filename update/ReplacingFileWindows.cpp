#include "update/ReplacingFile.h"

#include <windows.h>

#include <string>

namespace {

constexpr const wchar_t* TemporaryNamePrefix = L".orvane-download-";
constexpr int NameAttempts = 100;

HANDLE AsHandle(std::intptr_t Handle) {
    return reinterpret_cast<HANDLE>(Handle);
}

// Differs from call to call and from process to process; CREATE_NEW below
// makes sure the name is new all the same.
std::wstring TemporaryName(int Attempt) {
    static unsigned Counter = 0;
    LARGE_INTEGER Now{};
    QueryPerformanceCounter(&Now);
    const std::uint64_t Mixed = (std::uint64_t(GetCurrentProcessId()) << 40) ^
                                std::uint64_t(Now.QuadPart) ^ (std::uint64_t(++Counter) << 20) ^
                                std::uint64_t(Attempt);
    static constexpr wchar_t Letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring Name = TemporaryNamePrefix;
    // Takes eight base-36 digits, lowest first, so the name has a fixed length: 37 would give
    // "bbaaaaaa".
    std::uint64_t Rest = Mixed;
    for (int I = 0; I < 8; ++I, Rest /= 36)
        Name += Letters[Rest % 36];
    return Name;
}

} // namespace

TReplacingFile::TReplacingFile(std::filesystem::path TargetPath) : Target(std::move(TargetPath)) {
    const std::filesystem::path Folder =
        Target.has_parent_path() ? Target.parent_path() : std::filesystem::path(".");
    for (int Attempt = 0; Attempt < NameAttempts; ++Attempt) {
        const std::filesystem::path Candidate = Folder / TemporaryName(Attempt);
        // Not inherited by child processes, shared with no one.
        const HANDLE File = CreateFileW(Candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (File != INVALID_HANDLE_VALUE) {
            Handle = reinterpret_cast<std::intptr_t>(File);
            Path = Candidate;
            return;
        }
        // Only a name already in use is worth another attempt; any other error ends the search and
        // leaves the object not open.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return;
    }
}

TReplacingFile::~TReplacingFile() {
    Close();
    if (!Path.empty())
        DeleteFileW(Path.c_str());
}

void TReplacingFile::Close() {
    if (Handle != NoHandle)
        CloseHandle(AsHandle(Handle));
    Handle = NoHandle;
}

bool TReplacingFile::Write(const char* Data, std::size_t Size) {
    while (Size > 0) {
        // WriteFile counts in 32 bits, so larger sizes go in pieces of at most 1 GiB: 2.5 GiB
        // takes 1, 1 and 0.5 when each write is complete. A bare cast would turn exactly 4 GiB
        // into 0.
        const DWORD Piece = Size > 0x40000000u ? 0x40000000u : DWORD(Size);
        DWORD Written = 0;
        if (!WriteFile(AsHandle(Handle), Data, Piece, &Written, nullptr) || Written == 0)
            return false;
        Data += Written;
        Size -= Written;
    }
    return true;
}

bool TReplacingFile::Commit() {
    // Windows has no executable mode bit to clear: a file is a plain data
    // file by its name alone.
    if (!FlushFileBuffers(AsHandle(Handle)))
        return false;
    const HANDLE File = AsHandle(Handle);
    // The handle is given up before closing, so the destructor does not close it twice, and it is
    // closed before the move because it was opened without sharing.
    Handle = NoHandle;
    if (!CloseHandle(File))
        return false;
    if (!MoveFileExW(Path.c_str(), Target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    Path.clear();
    return true;
}
