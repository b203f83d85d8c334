/*
 * Turns a log file's bytes into coloured lines, handing rich text to the RTF reader and cutting up
 * plain text here. Plain text is decoded through UTF-8 into one QString, gone through once to
 * count its lines so that the vector is reserved up front, and once more to cut it at the breaks.
 */
#include "LogFileReader.h"

#include "RtfReader.h"
#include "TextDecoding.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Runs store int offsets; a longer line is cut into pieces of this size.
constexpr qsizetype MaxLineLength = std::numeric_limits<int>::max();

bool IsBreak(char16_t Unit) {
    return Unit == u'\n' || Unit == u'\r';
}

// Lines of a text: one per break ("\r\n", "\n" or "\r"), plus one for text
// after the last break.
std::size_t LineCountOf(const QChar* Data, qsizetype Size) {
    std::size_t Count = 0;
    for (qsizetype At = 0; At < Size; ++At) {
        const char16_t Unit = Data[At].unicode();
        // Of a "\r\n" only the "\n" counts, so "a\r\nb" has one break and a tail, 2 lines.
        const bool PairedWithNext = Unit == u'\r' && At + 1 < Size && Data[At + 1] == u'\n';
        Count += IsBreak(Unit) && !PairedWithNext;
    }
    return Count + (Size > 0 && !IsBreak(Data[Size - 1].unicode()));
}

void AddPlainLine(std::vector<TRichLine>& Lines, const QString& Text, qsizetype Start,
                  qsizetype Length, TColor Colour) {
    // The body runs at least once, so that an empty line still gives an entry, one without runs.
    do {
        const qsizetype PieceLength = std::min(Length, MaxLineLength);
        // A line that is the whole text shares its buffer instead of copying.
        TRichLine Line{Text.mid(Start, PieceLength), {}};
        if (PieceLength > 0)
            Line.Runs.push_back({0, static_cast<int>(PieceLength), Colour});
        Lines.push_back(std::move(Line));
        Start += PieceLength;
        Length -= PieceLength;
    } while (Length > 0);
}

TLoadedLog ReadPlainTextLog(std::string_view Bytes, TColor Colour) {
    QString Text;
    {
        // The block frees the UTF-8 copy before the lines are built, so that a large file is not
        // held in both forms meanwhile.
        const std::string Utf8 = DecodeTextToUtf8(Bytes);
        Text = QString::fromUtf8(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
    }
    const qsizetype Size = Text.size();
    const QChar* Data = Text.constData();
    TLoadedLog Log;
    Log.Lines.reserve(LineCountOf(Data, Size));
    qsizetype LineStart = 0;
    for (qsizetype At = 0; At < Size; ++At) {
        const char16_t Unit = Data[At].unicode();
        if (!IsBreak(Unit))
            continue;
        AddPlainLine(Log.Lines, Text, LineStart, At - LineStart, Colour);
        if (Unit == u'\r' && At + 1 < Size && Data[At + 1] == u'\n')
            ++At;
        LineStart = At + 1;
    }
    // LineStart reaches Size when the text is empty or ends with a break, and then no line is
    // added: "a\n" gives one line, "" none.
    Log.EndsWithBreak = LineStart == Size;
    if (!Log.EndsWithBreak)
        AddPlainLine(Log.Lines, Text, LineStart, Size - LineStart, Colour);
    return Log;
}

} // namespace

TLoadedLog ReadLogFile(const QByteArray& Bytes, TColor DefaultColour) {
    // A view into Bytes, not a copy, so Bytes must stay unchanged while the readers run.
    const std::string_view Content(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
    return IsRtf(Content) ? ReadRtfLog(Content, DefaultColour)
                          : ReadPlainTextLog(Content, DefaultColour);
}
