#pragma once

#include <chrono>

// Decides when a long handler should let the event loop run. A run pumps
// after every attempt, millions of times a second; processing events that
// often would cost more than the run itself, while once per PassInterval
// keeps the window answering within a frame. So the run serves only one pump
// in CallsPerClockLook, and only that one asks here whether a pass is due.
class TEventPump {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr int CallsPerClockLook = 256;
    static constexpr std::chrono::milliseconds PassInterval{10};

    // The next question answers yes.
    void Restart() { NextPass = TClock::time_point::min(); }

    // Whether a pass of the event loop is due now.
    bool PassDue() {
        const TClock::time_point Now = TClock::now();
        if (Now < NextPass)
            return false;
        NextPass = Now + PassInterval;
        return true;
    }

private:
    TClock::time_point NextPass = TClock::time_point::min();
};
