/*
 * Seeds the generator from the low 32 bits of a clock reading, trying finer sources before a
 * coarser one.
 */
#include "run/DrawSource.h"

#include <chrono>
#include <ctime>

void TDrawSource::SeedFromClock() {
    timespec Now{};
    // The second clock is read only if the raw one fails, and overwrites Now.
    if (clock_gettime(CLOCK_MONOTONIC_RAW, &Now) == 0 ||
        clock_gettime(CLOCK_MONOTONIC, &Now) == 0) {
        const std::uint64_t Nanoseconds =
            std::uint64_t(Now.tv_sec) * 1000000000u + std::uint64_t(Now.tv_nsec);
        DrawSeed = std::uint32_t(Nanoseconds);
        return;
    }
    const auto Ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    DrawSeed = std::uint32_t(Ticks.count());
}
