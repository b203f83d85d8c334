#include "text/ParseInt32.h"

#include <cstdlib>
#include <string>

// ParseInt32 must never crash, must agree with its throwing form, and what it
// accepts must read back the same from its own decimal text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    std::int32_t Value = 0;
    const bool Ok = TryParseInt32(Text, Value);
    try {
        if (ParseInt32(Text) != Value || !Ok)
            std::abort();
    } catch (const EConvertError&) {
        if (Ok)
            std::abort();
        return 0;
    }
    std::int32_t Again = 0;
    if (!TryParseInt32(std::to_string(Value), Again) || Again != Value)
        std::abort();
    return 0;
}
