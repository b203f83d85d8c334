#pragma once

#include <cstdint>

// Where the check file lives and what the program reads from it.

// The check file, in the folder chosen for it at start (TUpdateFolders).
inline constexpr const char* CheckFileName = "update.sim";
// The file the update window removes from the working folder when the user closes it.
inline constexpr const char* WorkingCheckCopyName = "up_check.sim";

// One value of the check file: where it is and what stands for it when it is absent.
struct TCheckFileText {
    const char* Section;
    const char* Key;
    const char* Default;
};
struct TCheckFileInteger {
    const char* Section;
    const char* Key;
    std::int32_t Default;
};
// A value whose absence means something of its own.
struct TCheckFileOptionalText {
    const char* Section;
    const char* Key;
};

inline constexpr TCheckFileInteger TerminateFlag{"Terminate", "Terminate", 0};
inline constexpr TCheckFileText TerminateReason{"Terminate", "Reason",
                                                "программа отключена ее автором"};
// Looked up under "update"; section names match whatever their case.
inline constexpr TCheckFileInteger ShowMessageFlag{"update", "ShowMessage", 0};
inline constexpr TCheckFileText UserMessage{"Update", "Message", ""};
inline constexpr TCheckFileInteger NewestBuild{"Update", "Build", 0};
inline constexpr TCheckFileText UpdateFileName{"Update", "FileName", "error"};
inline constexpr TCheckFileText UpdateSize{"Update", "Size", "error"};
inline constexpr TCheckFileText UpdateDownloadLink{"Update", "DownloadLink", "0"};
// The SHA-256 digest the update file must have, 64 hexadecimal digits of
// either case; where it is absent, the file is taken unchecked.
inline constexpr TCheckFileOptionalText UpdateSha256{"Update", "Sha256"};
