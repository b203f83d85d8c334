#include "text/TextDecoding.h"

#include <cstdlib>
#include <string>

// Whatever the bytes, every decoder returns valid UTF-8, and text that is
// already valid UTF-8 without a mark comes back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    const auto Check = [](bool Condition) {
        if (!Condition)
            std::abort();
    };
    const bool Valid = IsValidUtf8(Bytes);
    const std::string Repaired = RepairUtf8(Bytes);
    Check(IsValidUtf8(Repaired));
    Check(Valid == (Repaired == Bytes));

    for (const bool AcceptBigEndian : {true, false}) {
        const std::string Decoded = DecodeTextToUtf8(Bytes, AcceptBigEndian);
        Check(IsValidUtf8(Decoded));
        if (Valid && DetectByteOrderMark(Bytes) == TByteOrderMark::None)
            Check(Decoded == Bytes);
    }
    Check(IsValidUtf8(Cp1251ToUtf8(Bytes)));
    Check(IsValidUtf8(Utf16ToUtf8(Bytes, false)));
    Check(IsValidUtf8(Utf16ToUtf8(Bytes, true)));
    return 0;
}
