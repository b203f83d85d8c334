#pragma once

#include "logfile/read/ByteSource.h"

#include <cstdint>
#include <functional>
#include <memory>

// Bytes read so far of the ones the reader works through.
using TReadProgress = std::function<void(std::int64_t BytesRead)>;

// The stretch of a file a reader is working on. The file is read in reads
// of one fixed size into one buffer, which holds only the bytes not yet
// consumed and the next read, so that a file of any size costs one read's
// worth of memory.
class TInputWindow {
public:
    static constexpr std::size_t DefaultReadSize = std::size_t(4) << 20;

    // Lookahead: the most bytes Ensure is ever asked for at once.
    TInputWindow(TByteSource& Source, std::size_t Lookahead, std::size_t ReadSize = DefaultReadSize,
                 std::int64_t StartOffset = 0, TReadProgress Progress = {});

    // The bytes not yet consumed, as far as they have been read.
    const char* Begin() const { return Next; }
    const char* End() const { return Limit; }
    std::size_t Available() const { return std::size_t(Limit - Next); }

    // Makes at least Wanted (<= Lookahead) bytes available, fewer only where
    // the file ends first; false when none at all are left. Pointers taken
    // from Begin() before are no longer valid after it read.
    bool Ensure(std::size_t Wanted) { return Available() >= Wanted || Fill(Wanted); }
    // Consumes the bytes before At (a pointer into [Begin(), End()]).
    void ConsumeTo(const char* At) { Next += At - Next; }
    void Consume(std::size_t Count) { Next += Count; }

    // The file offset of At, a pointer into [Begin(), End()].
    std::int64_t OffsetOf(const char* At) const { return LimitOffset - (Limit - At); }
    // Whether the file has been read to its end.
    bool Exhausted() const { return AtFileEnd; }

private:
    bool Fill(std::size_t Wanted);

    TByteSource& Source;
    std::size_t ReadSize;
    std::size_t Capacity;
    std::unique_ptr<char[]> Buffer;
    char* Next;
    char* Limit;
    std::int64_t LimitOffset; // file offset of Limit
    bool AtFileEnd = false;
    TReadProgress Progress;
};
