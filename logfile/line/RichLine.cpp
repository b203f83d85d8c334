/*
 * Builds, cuts, joins, compares and hashes lines of text with colour runs. Functions that produce
 * runs pass them through PushRun, which drops empty stretches and merges touching ones of one
 * colour, so normal input gives normal output. Normalise alone copes with runs that overlap, leave
 * gaps or overrun the text.
 */
#include "logfile/line/RichLine.h"

#include <QHash>

#include <algorithm>
#include <cstdint>

namespace {

void PushRun(std::vector<TColourRun>& Runs, int Start, int Length, TColour Colour) {
    if (Length <= 0)
        return;
    if (!Runs.empty() && Runs.back().Colour == Colour &&
        Runs.back().Start + Runs.back().Length == Start) {
        Runs.back().Length += Length;
        return;
    }
    Runs.push_back({Start, Length, Colour});
}

} // namespace

TRichLine MakeRichLine(QString Text, TColour Colour) {
    TRichLine Line{std::move(Text), {}};
    PushRun(Line.Runs, 0, int(Line.Text.size()), Colour);
    return Line;
}

void Normalise(TRichLine& Line, TColour Fallback) {
    const int Length = int(Line.Text.size());
    std::vector<TColourRun> Runs;
    int Covered = 0;
    TColour Last = Fallback;
    for (const TColourRun& Run : Line.Runs) {
        const int Start = std::clamp(Run.Start, 0, Length);
        // Added in 64 bits because Start plus Length may overflow int; a negative length counts as
        // zero.
        const int End = int(std::clamp<std::int64_t>(
            std::int64_t(Run.Start) + std::max(Run.Length, 0), Start, Length));
        // The earlier run wins an overlap: in a text of 10, runs {0, 5} and {3, 5} become 0-5 and
        // 5-8, and 8-10 takes the second colour.
        if (End <= Covered)
            continue;
        if (Start > Covered)
            PushRun(Runs, Covered, Start - Covered, Last);
        const int From = std::max(Start, Covered);
        PushRun(Runs, From, End - From, Run.Colour);
        Covered = End;
        Last = Run.Colour;
    }
    PushRun(Runs, Covered, Length - Covered, Last);
    Line.Runs = std::move(Runs);
}

TRichLine SliceOf(const TRichLine& Line, int From, int To) {
    TRichLine Part{Line.Text.mid(From, To - From), {}};
    for (const TColourRun& Run : Line.Runs) {
        const int Start = std::max(Run.Start, From);
        const int End = std::min(Run.Start + Run.Length, To);
        // A run outside the part gives a length of zero or less, which PushRun drops.
        PushRun(Part.Runs, Start - From, End - Start, Run.Colour);
    }
    return Part;
}

void AppendRichLine(TRichLine& Line, const TRichLine& Tail) {
    // Taken before the text grows, since Tail's runs shift by the old length.
    const int Offset = int(Line.Text.size());
    Line.Text += Tail.Text;
    for (const TColourRun& Run : Tail.Runs)
        PushRun(Line.Runs, Run.Start + Offset, Run.Length, Run.Colour);
}

bool SameContent(const TRichLine& A, const TRichLine& B) {
    // Meaningful for normal form only: one run split in two of the same colour compares as
    // different.
    if (A.Text != B.Text || A.Runs.size() != B.Runs.size())
        return false;
    for (std::size_t I = 0; I < A.Runs.size(); ++I) {
        const TColourRun& X = A.Runs[I];
        const TColourRun& Y = B.Runs[I];
        if (X.Start != Y.Start || X.Length != Y.Length || X.Colour != Y.Colour)
            return false;
    }
    return true;
}

std::size_t HashOf(const TRichLine& Line) {
    std::size_t Hash = qHash(Line.Text);
    // Mixes in the fields SameContent compares, so equal lines hash alike.
    for (const TColourRun& Run : Line.Runs)
        Hash = qHashMulti(Hash, Run.Start, Run.Length, Run.Colour);
    return Hash;
}
