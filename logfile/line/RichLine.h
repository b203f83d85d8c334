#pragma once

#include "base/Colour.h"

#include <QString>

#include <cstddef>
#include <vector>

// One stretch of a line in one colour.
struct TColourRun {
    int Start;
    int Length;
    TColour Colour;
};

// A line as read from a log file: its text and the colour runs over it, in
// order and covering the whole text (an empty line has no runs).
struct TRichLine {
    QString Text;
    std::vector<TColourRun> Runs;
};

// Operations on one paragraph's text and colour runs. What they return is in
// normal form: runs in order, covering the text, none empty, no two
// neighbours of one colour, none at all for an empty text.

TRichLine MakeRichLine(QString Text, TColour Colour);

// Brings any runs into normal form; text no run covers takes the colour of
// the run before it (Fallback at the start).
void Normalise(TRichLine& Line, TColour Fallback);

// The part [From, To) of Line.
TRichLine SliceOf(const TRichLine& Line, int From, int To);

// Line followed by Tail.
void AppendRichLine(TRichLine& Line, const TRichLine& Tail);

bool SameContent(const TRichLine& A, const TRichLine& B);
std::size_t HashOf(const TRichLine& Line);
