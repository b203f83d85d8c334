#pragma once

#include <cstdint>

// The program's one pseudo-random source: a 32-bit linear congruential
// generator. It is seeded once at start and never again, so consecutive runs
// continue one sequence.
class TDrawSource {
public:
    std::uint32_t DrawSeed = 0;

    // An integer in 0 .. Range - 1 for a positive Range.
    std::uint32_t DrawBelow(std::uint32_t Range) {
        DrawSeed = DrawSeed * Multiplier + 1;
        return std::uint32_t((std::uint64_t(DrawSeed) * Range) >> 32);
    }

    // The low 32 bits of the system's high-resolution counter (Windows'
    // performance counter, elsewhere the monotonic clock in nanoseconds); the
    // millisecond tick count where that counter cannot be read.
    void SeedFromClock();

private:
    static constexpr std::uint32_t Multiplier = 0x08088405; // 134775813
};

// The process-wide instance every run draws from.
TDrawSource& DrawSource();
