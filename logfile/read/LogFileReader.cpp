#include "logfile/read/LogFileReader.h"

#include "logfile/line/LineSink.h"
#include "logfile/read/PlainTextReader.h"
#include "logfile/read/RepeatedLineCache.h"
#include "logfile/read/RtfReader.h"

#include <algorithm>

namespace {

// Keeps every line, a repeat as a copy of the line remembered.
class TCollectedLines final : public TLineSink {
public:
    explicit TCollectedLines(std::vector<TRichLine>& Lines) : Lines(Lines) {}

    void Add(TRichLine&& Line) override { Lines.push_back(std::move(Line)); }
    void Remember(TLineKey Key) override {
        if (Key >= Remembered.size())
            Remembered.resize(Key + 1);
        Remembered[Key] = Lines.back();
    }
    void Repeat(TLineKey Key) override { Lines.push_back(Remembered[Key]); }

private:
    std::vector<TRichLine>& Lines;
    std::vector<TRichLine> Remembered; // grown to the keys used
};

constexpr std::size_t SignatureLength = 5; // "{\rtf"

} // namespace

bool ReadLog(TByteSource& Source, TColour DefaultColour, TLineSink& Sink,
             const TReadProgress& Progress, std::size_t ReadSize) {
    TInputWindow In(Source, MaxCachedStretch, ReadSize, 0, Progress);
    In.Ensure(SignatureLength);
    return IsRtf(std::string_view(In.Begin(), In.Available()))
               ? ReadRtfLog(In, DefaultColour, Sink)
               : ReadPlainTextLog(In, Source, ReadSize, DefaultColour, Sink);
}

TLoadedLog ReadLogFile(const QByteArray& Bytes, TColour DefaultColour, std::size_t ReadSize) {
    TMemoryByteSource Source(std::string_view(Bytes.constData(), std::size_t(Bytes.size())));
    // No read is longer than the content, so a short one costs a short buffer.
    ReadSize = std::min(ReadSize, std::size_t(Bytes.size()) + 1);
    TLoadedLog Log;
    TCollectedLines Lines(Log.Lines);
    Log.EndsWithBreak = ReadLog(Source, DefaultColour, Lines, {}, ReadSize);
    return Log;
}
