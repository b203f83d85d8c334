#include "logfile/read/InputWindow.h"

#include <cstring>

TInputWindow::TInputWindow(TByteSource& Source, std::size_t Lookahead, std::size_t ReadSize,
                           std::int64_t StartOffset, TReadProgress Progress)
    : Source(Source), ReadSize(std::max<std::size_t>(ReadSize, 1)),
      Capacity(Lookahead + this->ReadSize), Buffer(new char[Capacity]), Next(Buffer.get()),
      Limit(Buffer.get()), LimitOffset(StartOffset), Progress(std::move(Progress)) {}

bool TInputWindow::Fill(std::size_t Wanted) {
    char* const Start = Buffer.get();
    // Only what is left of the last read moves: fewer than Wanted bytes.
    const std::size_t Left = Available();
    if (Next != Start)
        std::memmove(Start, Next, Left);
    Next = Start;
    Limit = Start + Left;
    while (!AtFileEnd && Available() < Wanted) {
        // Available() < Wanted <= Lookahead, so a whole read always fits.
        const std::size_t Read = Source.ReadAt(LimitOffset, Limit, ReadSize);
        if (Read == 0) {
            AtFileEnd = true;
            break;
        }
        Limit += Read;
        LimitOffset += std::int64_t(Read);
        if (Progress)
            Progress(LimitOffset);
    }
    return Available() > 0;
}
