#pragma once

#include <atomic>
#include <cstdint>

// How a sweep over the money left is watched and stopped from another
// thread: it counts the steps it has made and looks at the cancel request
// every StepsPerLook steps (well under a millisecond). One control may serve
// several sweeps one after the other; the count then runs on over them all.
class TSweepControl {
public:
    static constexpr std::int64_t StepsPerLook = 4096;

    void Cancel() noexcept { CancelRequest.store(true, std::memory_order_relaxed); }
    bool Cancelled() const noexcept { return CancelRequest.load(std::memory_order_relaxed); }
    std::int64_t StepsDone() const noexcept { return Done.load(std::memory_order_relaxed); }

    // For the sweep: Steps more made; whether to go on.
    bool Report(std::int64_t Steps) noexcept {
        Done.fetch_add(Steps, std::memory_order_relaxed);
        return !Cancelled();
    }

private:
    std::atomic<bool> CancelRequest{false};
    std::atomic<std::int64_t> Done{0};
};
