/*
 * Seeds the generator from the performance counter's low 32 bits, or else the tick count.
 */
#include "run/DrawSource.h"

#include <windows.h>

void TDrawSource::SeedFromClock() {
    LARGE_INTEGER Counter{};
    if (QueryPerformanceCounter(&Counter)) {
        DrawSeed = std::uint32_t(Counter.QuadPart);
        return;
    }
    DrawSeed = std::uint32_t(GetTickCount());
}
