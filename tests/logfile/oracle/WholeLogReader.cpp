/*
 * Turns the bytes of a whole log into lines with colour runs, taking the RTF or the plain-text
 * path by how the content begins. Plain text is decoded as one buffer and cut at each \r, \n or
 * \r\n. On both paths the lines go through a callback that appends them to the result, and the
 * return value says whether the text ended with a break, which ReadLogFile stores beside the
 * lines.
 */
#include "tests/logfile/oracle/WholeLogReader.h"

#include "text/TextDecoding.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace WholeLogOracle {
namespace {

// Runs store int offsets; a longer line is cut into pieces of this size.
constexpr qsizetype MaxLineLength = std::numeric_limits<int>::max();

bool IsBreak(char16_t Unit) {
    return Unit == u'\n' || Unit == u'\r';
}

void AddPlainLine(const TLineSink& Sink, const QString& Text, qsizetype Start, qsizetype Length,
                  TColour Colour) {
    // Runs at least once, so that an empty line still reaches the sink, with no runs.
    do {
        const qsizetype PieceLength = std::min(Length, MaxLineLength);
        // A line that is the whole text shares its buffer instead of copying.
        TRichLine Line{Text.mid(Start, PieceLength), {}};
        if (PieceLength > 0)
            Line.Runs.push_back({0, static_cast<int>(PieceLength), Colour});
        Sink(std::move(Line));
        Start += PieceLength;
        Length -= PieceLength;
    } while (Length > 0);
}

bool ReadPlainTextLog(std::string_view Bytes, TColour Colour, const TLineSink& Sink) {
    QString Text;
    {
        const std::string Utf8 = DecodeTextToUtf8(Bytes);
        Text = QString::fromUtf8(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
    }
    const qsizetype Size = Text.size();
    const QChar* Data = Text.constData();
    qsizetype LineStart = 0;
    for (qsizetype At = 0; At < Size; ++At) {
        const char16_t Unit = Data[At].unicode();
        if (!IsBreak(Unit))
            continue;
        AddPlainLine(Sink, Text, LineStart, At - LineStart, Colour);
        // \r\n is one break: "a\r\nb" gives "a" and "b" with no empty line between them.
        if (Unit == u'\r' && At + 1 < Size && Data[At + 1] == u'\n')
            ++At;
        LineStart = At + 1;
    }
    // Nothing follows the last break, so no empty line is added; empty text also ends here, with
    // no lines and true.
    if (LineStart == Size)
        return true;
    AddPlainLine(Sink, Text, LineStart, Size - LineStart, Colour);
    return false;
}

} // namespace

TLoadedLog ReadLogFile(const QByteArray& Bytes, TColour DefaultColour) {
    const std::string_view Content(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
    TLoadedLog Log;
    const TLineSink Sink = [&](TRichLine&& Line) { Log.Lines.push_back(std::move(Line)); };
    Log.EndsWithBreak = IsRtf(Content) ? ReadRtfLog(Content, DefaultColour, Sink)
                                       : ReadPlainTextLog(Content, DefaultColour, Sink);
    return Log;
}

} // namespace WholeLogOracle
