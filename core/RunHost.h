#pragma once

#include "Colour.h"

#include <cstdint>
#include <string_view>

// What a run needs of the window that hosts it. The texts a run appends for
// its attempts are the same objects every time (same data pointer), so a host
// may recognise a repeated line by its address.
class TRunHost {
public:
    virtual ~TRunHost() = default;

    virtual void AppendUpper(std::string_view Text, TColor Colour) = 0;
    virtual void AppendLower(std::string_view Text) = 0;
    virtual void ScrollUpper() = 0;
    virtual void ScrollLower() = 0;
    // Processes the pending user-interface events, then returns.
    virtual void PumpEvents() = 0;
    virtual bool CancelRequested() = 0;
    // The mirage price; throws EConvertError when the field holds no integer.
    virtual std::int32_t ReadPrice() = 0;
};
