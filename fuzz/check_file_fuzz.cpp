// Any bytes as a check file: every value the program reads must come back as
// valid UTF-8 without a NUL, within the value limit, and nothing may crash.
#include "text/TextDecoding.h"
#include "update/CheckFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::size_t Utf16Units(std::string_view Utf8) {
    std::size_t Units = 0;
    for (const char C : Utf8) {
        const auto Byte = static_cast<unsigned char>(C);
        if ((Byte & 0xC0) != 0x80)
            Units += Byte >= 0xF0 ? 2 : 1;
    }
    return Units;
}

void CheckText(const std::string& Value) {
    if (!IsValidUtf8(Value) || Value.find('\0') != std::string::npos ||
        Utf16Units(Value) > MaxCheckFileValueUnits)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const TCheckFile File =
        TCheckFile::FromBytes(std::string_view(reinterpret_cast<const char*>(Data), Size));
    for (const TCheckFileText& Text :
         {TerminateReason, UserMessage, UpdateFileName, UpdateSize, UpdateDownloadLink})
        CheckText(File.Read(Text));
    for (const TCheckFileInteger& Integer : {TerminateFlag, ShowMessageFlag, NewestBuild})
        (void)File.Read(Integer);
    return 0;
}
