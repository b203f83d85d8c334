#pragma once

#include "run/RunHost.h"

// A host that shows nothing and never cancels: for playing runs out only for
// their counts, as the benchmarks and tests do.
class TNullRunHost final : public TRunHost {
public:
    explicit TNullRunHost(std::int32_t Price = 40000) : Price(Price) {}

    std::int64_t QuietPumps() override { return NoPumpNeedsServing; }
    void TakeSteps(const TRunSteps&, std::span<const TStepCode>) override {}
    void ServeEvents() override {}
    bool CancelRequested() override { return false; }
    void AppendUpper(std::string_view, TColour) override {}
    void AppendLower(std::string_view) override {}
    void ScrollUpper() override {}
    void ScrollLower() override {}
    std::int32_t ReadPrice() override { return Price; }

private:
    std::int32_t Price;
};
