#pragma once

#include "Colour.h"

#include <QByteArray>
#include <QString>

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
