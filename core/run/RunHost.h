#pragma once

#include "base/Colour.h"
#include "run/RunSteps.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

// What a run needs of the window that hosts it.
//
// The attempts reach the host as steps (see RunSteps.h) in blocks. Each step
// ends in a pump of the events, but the host serves its events only where it
// says it must: after QuietPumps() more pumps at most, the climb hands over
// the steps so far and calls ServeEvents() for the last of them. Through the
// pumps between, the host promises, the cancel request does not change; so a
// cancel seen at a pump acts exactly as it would have at that pump.
class TRunHost {
public:
    static constexpr std::int64_t NoPumpNeedsServing = std::numeric_limits<std::int64_t>::max();

    virtual ~TRunHost() = default;

    // How many of the next pumps may pass without ServeEvents (0: the next
    // one is served). Asked at the start and after each served pump.
    virtual std::int64_t QuietPumps() = 0;
    // The next steps of the run, in order, their pumps included.
    virtual void TakeSteps(const TRunSteps& Steps, std::span<const TStepCode> Codes) = 0;
    // Processes the pending user-interface events: the pump the last step
    // taken ended in. It may come sooner than QuietPumps() asked.
    virtual void ServeEvents() = 0;
    virtual bool CancelRequested() = 0;

    // The summary's lines and page downs.
    virtual void AppendUpper(std::string_view Text, TColour Colour) = 0;
    virtual void AppendLower(std::string_view Text) = 0;
    virtual void ScrollUpper() = 0;
    virtual void ScrollLower() = 0;
    // The mirage price; throws EConvertError when the field holds no integer.
    virtual std::int32_t ReadPrice() = 0;
};

// A host that takes a run one call at a time: each step becomes its
// AppendUpper, its ScrollUpper where the mode pages down, and its
// PumpEvents, in that order. It serves every pump unless it says otherwise.
class TCallByCallHost : public TRunHost {
public:
    // One pump of the events.
    virtual void PumpEvents() = 0;

    std::int64_t QuietPumps() override { return 0; }
    void TakeSteps(const TRunSteps& Steps, std::span<const TStepCode> Codes) override {
        for (const TStepCode Code : Codes) {
            const TStep& Step = Steps[Code];
            if (Step.Logs)
                AppendUpper(Step.Text, Step.Colour);
            if (Step.Scrolls)
                ScrollUpper();
            PumpEvents();
        }
    }
    // Its PumpEvents has served them already.
    void ServeEvents() override {}
};
