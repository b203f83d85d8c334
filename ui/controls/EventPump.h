#pragma once

#include <chrono>

// Decides when a long handler should let the event loop run. A run asks after
// every attempt, millions of times a second; processing events that often
// would cost more than the run itself, while once per PassInterval keeps the
// window answering within a frame. A counter keeps most questions away from
// the clock.
class TEventPump {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr int CallsPerClockLook = 256;
    static constexpr std::chrono::milliseconds PassInterval{10};

    // The next question that reaches the clock answers yes.
    void Restart() {
        Calls = 0;
        NextPass = TClock::time_point::min();
    }

    // Whether a pass of the event loop is due now.
    bool PassDue() {
        if (++Calls < CallsPerClockLook)
            return false;
        Calls = 0;
        const TClock::time_point Now = TClock::now();
        if (Now < NextPass)
            return false;
        NextPass = Now + PassInterval;
        return true;
    }

private:
    int Calls = 0;
    TClock::time_point NextPass = TClock::time_point::min();
};
