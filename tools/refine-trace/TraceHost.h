#pragma once

#include "run/RunHost.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// A run host that prints every call it gets as one tab-separated line, and
// answers the cancel request and the price as the command line says. It lets
// the run's pumps pass unserved up to the one at which the cancel arrives, so
// the run comes in blocks as it does in the window.
class TTraceHost final : public TCallByCallHost {
public:
    // CancelAtPump < 0: never cancel. Otherwise the cancel request stands
    // from the CancelAtPump-th pump of the run on.
    TTraceHost(std::FILE* Out, std::string PriceText, std::int64_t CancelAtPump);
    ~TTraceHost() override;

    // Starts the pump count again for the next run.
    void BeginRun() { PumpCount = 0; }

    void AppendUpper(std::string_view Text, TColour Colour) override;
    void AppendLower(std::string_view Text) override;
    void ScrollUpper() override { Write("ScrollUpper\n"); }
    void ScrollLower() override { Write("ScrollLower\n"); }
    void PumpEvents() override {
        ++PumpCount;
        Write("PumpEvents\n");
    }
    bool CancelRequested() override { return CancelAtPump >= 0 && PumpCount >= CancelAtPump; }
    std::int64_t QuietPumps() override {
        if (CancelAtPump < 0 || PumpCount >= CancelAtPump)
            return NoPumpNeedsServing;
        return CancelAtPump - PumpCount - 1;
    }
    std::int32_t ReadPrice() override;

    void WriteError(std::string_view Message);

private:
    void Write(std::string_view Text);
    void Flush();

    std::FILE* Out;
    std::string PriceText;
    std::int64_t CancelAtPump;
    std::int64_t PumpCount = 0;
    std::string Buffer;
};
