#pragma once

#include "run/RunHost.h"
#include "run/RunSteps.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A run's steps on their way to its host. They gather here and go over as one
// block whenever the host is to serve a pump, and at the latest once the
// block is full; so the host takes hundreds of lines at a time and serves its
// events once a block. Through the pumps it does not serve, the host's cancel
// request stands as it was, so the block keeps it.
class TStepBlock {
public:
    static constexpr std::size_t Capacity = 256;

    TStepBlock(TRunHost& Host, const TRunSteps& Steps);

    bool CancelRequested() const { return Cancel; }

    // Where the next step goes, and the end of the room for steps whose pumps
    // need no serving. A loop writes such steps in place through a pointer of
    // its own, then says how far it got.
    TStepCode* Next() { return Codes.data() + Count; }
    TStepCode* QuietEnd() { return Next() + Quiet; }
    void Wrote(const TStepCode* End) {
        const std::ptrdiff_t Written = End - Next();
        Count += std::size_t(Written);
        Quiet -= Written;
    }

    // Adds one step. Where its pump is to be served, the block goes over and
    // the host serves the pump; the program's draw source holds Seed while
    // the host works, and the state it holds then is returned.
    std::uint32_t Put(TStepCode Code, std::uint32_t Seed) {
        Codes[Count++] = Code;
        if (Quiet == 0)
            return Serve(Seed);
        --Quiet;
        return Seed;
    }

    // Hands over the steps not yet taken, with the draw source at Seed.
    void Flush(std::uint32_t Seed);

private:
    std::uint32_t Serve(std::uint32_t Seed);
    // The host's cancel request and how many pumps it lets pass unserved,
    // as far as the block has room for them.
    void Listen();

    TRunHost& Host;
    const TRunSteps& Steps;
    std::array<TStepCode, Capacity> Codes;
    std::size_t Count = 0;
    std::ptrdiff_t Quiet = 0;
    bool Cancel = false;
};
