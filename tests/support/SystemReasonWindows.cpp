/*
 * Asks Windows for the message of the error code that matches the failure and returns it as UTF-8,
 * or an empty string where FormatMessageW finds none.
 */
#include "tests/support/SystemReason.h"

#include "text/WideText.h"

#include <windows.h>

std::string SystemReason(TSystemFailure Failure) {
    const DWORD Code = Failure == TSystemFailure::NoSuchFile     ? ERROR_FILE_NOT_FOUND
                       : Failure == TSystemFailure::NoSuchFolder ? ERROR_PATH_NOT_FOUND
                                                                 : ERROR_ACCESS_DENIED;
    wchar_t Text[512] = {};
    const DWORD Length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Code,
                       MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), Text, 512, nullptr);
    std::wstring Reason(Text, Length);
    // System messages end in a carriage return and a line feed, which are no part of the reason.
    while (!Reason.empty() && (Reason.back() == L'\n' || Reason.back() == L'\r'))
        Reason.pop_back();
    return Utf8FromWide(Reason);
}
