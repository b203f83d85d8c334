/*
 * Creates the file and keeps its handle open with share mode 0, so other attempts to open it fail
 * until the destructor closes the handle.
 */
#include "tests/support/UnopenableFile.h"

#include <windows.h>

TUnopenableFile::TUnopenableFile(const QString& Path) {
    const HANDLE File = CreateFileW(reinterpret_cast<const wchar_t*>(Path.utf16()), GENERIC_WRITE,
                                    0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File != INVALID_HANDLE_VALUE)
        Handle = reinterpret_cast<std::intptr_t>(File);
}

TUnopenableFile::~TUnopenableFile() {
    if (Handle != NoHandle)
        CloseHandle(reinterpret_cast<HANDLE>(Handle));
}
