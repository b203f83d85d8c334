// The streamed log reader against the whole-buffer reader it replaced: for
// any content, any read size and any place where the first read ends, both
// give the same lines. The input's first two bytes choose the read size and
// that place; the rest is the content, read as it is and behind an RTF
// signature.
#include "LineSink.h"
#include "LogFileReader.h"
#include "WholeLogReader.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

void Check(bool Condition) {
    if (!Condition)
        std::abort();
}

class TSplitSource final : public TByteSource {
public:
    TSplitSource(std::string_view Bytes, std::size_t SplitAt) : Bytes(Bytes), SplitAt(SplitAt) {}

    std::size_t ReadAt(std::int64_t Offset, char* Into, std::size_t Size) override {
        if (std::size_t(Offset) < SplitAt)
            Size = std::min(Size, SplitAt - std::size_t(Offset));
        return TMemoryByteSource(Bytes).ReadAt(Offset, Into, Size);
    }

private:
    std::string_view Bytes;
    std::size_t SplitAt;
};

class TExpandingSink final : public TLineSink {
public:
    void Add(TRichLine&& Line) override { Lines.push_back(std::move(Line)); }
    void Remember(TLineKey Key) override {
        Check(Key < LineKeyCount && !Lines.empty());
        Remembered[Key] = Lines.back();
    }
    void Repeat(TLineKey Key) override {
        const auto Found = Remembered.find(Key);
        Check(Found != Remembered.end());
        Lines.push_back(Found->second);
    }

    std::vector<TRichLine> Lines;
    std::map<TLineKey, TRichLine> Remembered;
};

void CheckSame(const std::string& Content, std::size_t ReadSize, std::size_t SplitAt) {
    constexpr TColor DefaultColour = 0x00FFFFFF;
    const TLoadedLog Expected = WholeLogOracle::ReadLogFile(
        QByteArray(Content.data(), qsizetype(Content.size())), DefaultColour);
    TSplitSource Source(Content, SplitAt);
    TExpandingSink Sink;
    const bool EndsWithBreak = ReadLog(Source, DefaultColour, Sink, {}, ReadSize);
    Check(EndsWithBreak == Expected.EndsWithBreak);
    Check(Sink.Lines.size() == Expected.Lines.size());
    for (std::size_t Index = 0; Index < Sink.Lines.size(); ++Index) {
        const TRichLine& Got = Sink.Lines[Index];
        const TRichLine& Want = Expected.Lines[Index];
        Check(Got.Text == Want.Text && Got.Runs.size() == Want.Runs.size());
        for (std::size_t Run = 0; Run < Got.Runs.size(); ++Run)
            Check(Got.Runs[Run].Start == Want.Runs[Run].Start &&
                  Got.Runs[Run].Length == Want.Runs[Run].Length &&
                  Got.Runs[Run].Colour == Want.Runs[Run].Colour);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 2)
        return 0;
    // Small reads put a read's end inside every kind of token; 0 stands for
    // reads longer than the content, as the program's own are.
    const std::size_t ReadSize = Data[0] % 32 == 0 ? Size : Data[0] % 32;
    const std::size_t SplitAt = Data[1];
    const std::string Bytes(reinterpret_cast<const char*>(Data + 2), Size - 2);
    CheckSame(Bytes, ReadSize, SplitAt);
    CheckSame("{\\rtf1" + Bytes, ReadSize, SplitAt);
    return 0;
}
