// The streamed log reader against the whole-buffer reader of the tests: for
// any content, any read size and any place where the first read ends, both
// give the same lines. The input's first two bytes choose the read size and
// that place; the rest is the content, read as it is and behind an RTF
// signature.
#include "tests/logfile/oracle/OracleComparison.h"
#include "tests/logfile/oracle/WholeLogReader.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void CheckSame(const std::string& Content, std::size_t ReadSize, std::size_t SplitAt) {
    constexpr TColour DefaultColour = 0x00FFFFFF;
    const TLoadedLog Expected = WholeLogOracle::ReadLogFile(
        QByteArray(Content.data(), qsizetype(Content.size())), DefaultColour);
    // A repeat of a key never remembered throws, and ends the run as a
    // difference does.
    const TLoadedLog Streamed =
        OracleComparison::ReadSplit(Content, SplitAt, DefaultColour, ReadSize);
    if (const auto Difference = OracleComparison::FirstDifference(Expected, Streamed)) {
        std::fprintf(stderr, "%s\n", Difference->c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 2)
        return 0;
    // Small reads put a read's end inside every kind of token; 0 stands for
    // reads longer than the content, as the program's own mostly are.
    const std::size_t ReadSize = Data[0] % 32;
    const std::size_t SplitAt = Data[1];
    const std::string Bytes(reinterpret_cast<const char*>(Data + 2), Size - 2);
    CheckSame(Bytes, ReadSize, SplitAt);
    CheckSame("{\\rtf1" + Bytes, ReadSize, SplitAt);
    return 0;
}
