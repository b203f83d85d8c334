#include "series/SeriesWorkers.h"

#include <algorithm>

TSeriesWorkers::~TSeriesWorkers() {
    Cancel();
    Wait();
}

void TSeriesWorkers::Start(int Count, std::function<void()> Work, std::function<void()> Then) {
    SumUp = std::move(Then);
    const int Workers = int(std::min<std::int64_t>(Count, Runs));
    // One more than the workers: the last to leave sums up, and that may be
    // this call when the workers are quicker than their start.
    WorkersLeft.store(Workers + 1);
    Threads.reserve(std::size_t(Workers));
    try {
        for (int I = 0; I < Workers; ++I)
            Threads.emplace_back([this, Work] {
                Work();
                Leave();
            });
    } catch (...) {
        // The workers already going stop; the rest never started.
        Cancel();
        Wait();
        throw;
    }
    Leave();
}

void TSeriesWorkers::Wait() {
    for (std::thread& Thread : Threads)
        if (Thread.joinable())
            Thread.join();
}

void TSeriesWorkers::Leave() {
    if (WorkersLeft.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        if (SumUp)
            SumUp();
        Done.store(true, std::memory_order_release);
    }
}
