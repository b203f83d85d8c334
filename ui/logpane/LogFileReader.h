#pragma once

#include "Colour.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// One stretch of a line in one colour.
struct TColourRun {
    int Start;
    int Length;
    TColor Colour;
};

// A line as read from a log file: its text and the colour runs over it, in
// order and covering the whole text (an empty line has no runs).
struct TRichLine {
    QString Text;
    std::vector<TColourRun> Runs;
};

struct TLoadedLog {
    std::vector<TRichLine> Lines;
    // False when the content's last line has no final line break.
    bool EndsWithBreak = true;
};

// Turns a whole file's content into lines: content beginning with "{\rtf" is
// read as rich text, anything else as plain text. Never throws on bad content
// and never hangs; what cannot be read is skipped. DefaultColour is given to
// text that names no colour of its own.
TLoadedLog ReadLogFile(const QByteArray& Bytes, TColor DefaultColour);

// The same, handing each line to Sink as soon as it is complete, for a caller
// that keeps lines more compactly than TLoadedLog does (a file of nothing but
// line breaks gives tens of millions of lines). Returns EndsWithBreak.
using TLineSink = std::function<void(TRichLine&& Line)>;
bool ReadLogFile(const QByteArray& Bytes, TColor DefaultColour, const TLineSink& Sink);
