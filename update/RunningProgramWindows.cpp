#include "update/RunningProgram.h"

#include <windows.h>

#include <string>

std::filesystem::path RunningProgramPath() {
    // Paths may be far longer than MAX_PATH; the buffer grows until the
    // whole name fits.
    std::wstring Name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length = GetModuleFileNameW(nullptr, Name.data(), DWORD(Name.size()));
        if (Length == 0)
            return {};
        if (Length < Name.size()) {
            Name.resize(Length);
            return Name;
        }
        if (Name.size() >= 32768)
            return {};
        Name.resize(Name.size() * 2);
    }
}
