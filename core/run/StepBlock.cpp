/*
 * Passes gathered steps to the host and carries the draw state across each served pump.
 */
#include "run/StepBlock.h"

#include "run/DrawSource.h"

#include <algorithm>

TStepBlock::TStepBlock(TRunHost& Host, const TRunSteps& Steps) : Host(Host), Steps(Steps) {
    Listen();
}

void TStepBlock::Listen() {
    Cancel = Host.CancelRequested();
    // The served step itself takes the last place.
    constexpr std::int64_t Room = std::int64_t(Capacity) - 1;
    // An unlimited host gives 255: that many quiet steps, then the served one, fill the 256
    // places.
    Quiet = std::ptrdiff_t(std::clamp<std::int64_t>(Host.QuietPumps(), 0, Room));
}

void TStepBlock::Flush(std::uint32_t Seed) {
    DrawSource().DrawSeed = Seed;
    if (Count > 0)
        Host.TakeSteps(Steps, {Codes.data(), Count});
    Count = 0;
}

std::uint32_t TStepBlock::Serve(std::uint32_t Seed) {
    Flush(Seed);
    Host.ServeEvents();
    Listen();
    // Read again, since serving events may have changed the shared state.
    return DrawSource().DrawSeed;
}
