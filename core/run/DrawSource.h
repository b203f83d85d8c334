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
        DrawSeed = Advanced(DrawSeed);
        return Below(DrawSeed, Range);
    }

    // A draw in two halves, for a loop that keeps the state in a local of its
    // own, so that nothing it stores elsewhere can make the compiler load the
    // state again: the state one draw after Seed, and the draw below Range
    // that state gives.
    static std::uint32_t Advanced(std::uint32_t Seed) { return Seed * Multiplier + 1; }
    static std::uint32_t Below(std::uint32_t Seed, std::uint32_t Range) {
        return std::uint32_t((std::uint64_t(Seed) * Range) >> 32);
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
