/*
 * Keeps one shape id per text line in chunks of bounded size, along with line and row totals, and
 * converts between line numbers and display rows. A chunk is narrow, with one byte per line
 * pointing into its own palette of ids, or wide, with the ids themselves once the palette
 * overflows or an edit touches it. Appends go to the last chunk, and CodeOf maps an id to its byte
 * there, so it has to be reset whenever that chunk widens or stops being last. Chunk starts are
 * filled in lazily: edits lower SettledChunks, and lookups call Settle before searching.
 */
#include "logfile/document/LineStore.h"

#include <algorithm>
#include <array>

void TLineStore::TChunk::Widen() {
    if (Wide)
        return;
    Ids.resize(Codes.size());
    for (std::size_t I = 0; I < Codes.size(); ++I)
        Ids[I] = Palette[Codes[I]];
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<std::uint8_t>().swap(Codes);
    std::vector<TShapeId>().swap(Palette);
    Wide = true;
}

// Resets just the entries the last palette set, so the cost follows the palette and not the size
// of CodeOf. It has to run while that chunk is still last and narrow, because widening drops the
// palette it reads.
void TLineStore::ForgetCodes() {
    if (Chunks.empty() || Chunks.back().Wide)
        return;
    for (TShapeId Id : Chunks.back().Palette)
        CodeOf[Id] = NoCode;
}

void TLineStore::AddChunk() {
    ForgetCodes();
    TChunk Chunk;
    Chunk.Codes.reserve(ChunkCapacity);
    Chunk.Palette.reserve(PaletteSize);
    // The totals are this chunk's start only if they are current and each earlier chunk is
    // settled; otherwise the start is left for Settle.
    if (SettledChunks == Chunks.size()) {
        Chunk.FirstLine = Lines;
        Chunk.FirstRow = Rows;
        ++SettledChunks;
    }
    Chunks.push_back(std::move(Chunk));
}

void TLineStore::WidenLast() {
    ForgetCodes();
    TChunk& Last = Chunks.back();
    Last.Widen();
    Last.Ids.reserve(ChunkCapacity);
}

// Expects a narrow last chunk and an Id without a code in it; a repeated Id would take a second
// palette slot.
void TLineStore::PushNewToPalette(TChunk& Last, TShapeId Id) {
    if (Last.Palette.size() == PaletteSize) {
        WidenLast();
        Last.Ids.push_back(Id);
        return;
    }
    // Growth at least doubles, so rising ids don't resize each time: with 100 entries, id 100
    // gives 200 and id 500 gives 501.
    if (Id >= CodeOf.size())
        CodeOf.resize(std::max<std::size_t>(Id + 1, CodeOf.size() * 2), NoCode);
    CodeOf[Id] = std::uint16_t(Last.Palette.size());
    Last.Codes.push_back(std::uint8_t(Last.Palette.size()));
    Last.Palette.push_back(Id);
}

// Fills Bytes with the last chunk's palette code for each shape, adding shapes it lacks even if no
// line uses them yet. On false the chunk has just become wide and the partly filled Bytes must not
// be used.
bool TLineStore::PaletteCodes(std::span<const TShapeId> Shapes, std::span<std::uint8_t> Bytes) {
    TChunk& Last = Chunks.back();
    for (std::size_t Code = 0; Code < Shapes.size(); ++Code) {
        const TShapeId Id = Shapes[Code];
        if (Id == NoShape)
            continue;
        if (Id >= CodeOf.size())
            CodeOf.resize(std::max<std::size_t>(Id + 1, CodeOf.size() * 2), NoCode);
        if (CodeOf[Id] == NoCode) {
            if (Last.Palette.size() == PaletteSize) {
                WidenLast();
                return false;
            }
            CodeOf[Id] = std::uint16_t(Last.Palette.size());
            Last.Palette.push_back(Id);
        }
        Bytes[Code] = std::uint8_t(CodeOf[Id]);
    }
    return true;
}

// ShapeOfCode may have at most PaletteSize entries, and each code must index both tables. Rows are
// summed without looking at the shape, so a code with NoShape needs 0 in RowsOfCode.
void TLineStore::PushCodes(std::span<const std::uint8_t> Codes,
                           std::span<const TShapeId> ShapeOfCode,
                           std::span<const std::int32_t> RowsOfCode) {
    // A code without a shape takes its slot in the output, which the next
    // line then overwrites: no branch on it.
    std::array<std::uint8_t, PaletteSize> Advance{};
    for (std::size_t Code = 0; Code < ShapeOfCode.size(); ++Code)
        Advance[Code] = ShapeOfCode[Code] != NoShape;
    while (!Codes.empty()) {
        if (Chunks.empty() || Chunks.back().Size() == ChunkCapacity)
            AddChunk();
        TChunk& Last = Chunks.back();
        const std::span<const std::uint8_t> Piece =
            Codes.first(std::min(Codes.size(), ChunkCapacity - Last.Size()));
        Codes = Codes.subspan(Piece.size());
        std::array<std::uint8_t, PaletteSize> Bytes{};
        // Worked out again for each piece, as every chunk has its own palette. PaletteCodes may
        // widen Last here, and the piece then goes to Ids.
        const bool Narrow = !Last.Wide && PaletteCodes(ShapeOfCode, Bytes);
        std::int64_t PieceRows = 0;
        std::size_t Added = 0;
        if (Narrow) {
            const std::size_t Before = Last.Codes.size();
            Last.Codes.resize(Before + Piece.size());
            std::uint8_t* Out = Last.Codes.data() + Before;
            for (const std::uint8_t Code : Piece) {
                *Out = Bytes[Code];
                Out += Advance[Code];
                PieceRows += RowsOfCode[Code];
            }
            // Out moved only for codes with a shape: three codes with a shapeless middle one give
            // Added 2, and the resize cuts the spare slot.
            Added = std::size_t(Out - (Last.Codes.data() + Before));
            Last.Codes.resize(Before + Added);
        } else {
            const std::size_t Before = Last.Ids.size();
            Last.Ids.resize(Before + Piece.size());
            TShapeId* Out = Last.Ids.data() + Before;
            for (const std::uint8_t Code : Piece) {
                *Out = ShapeOfCode[Code];
                Out += Advance[Code];
                PieceRows += RowsOfCode[Code];
            }
            Added = std::size_t(Out - (Last.Ids.data() + Before));
            Last.Ids.resize(Before + Added);
        }
        Last.Rows += PieceRows;
        Lines += std::int64_t(Added);
        Rows += PieceRows;
    }
}

// Continues from the end of the last settled chunk, whose start holds even if lines were appended
// to it since.
void TLineStore::Settle() const {
    if (SettledChunks == Chunks.size())
        return;
    std::int64_t Line = 0;
    std::int64_t Row = 0;
    if (SettledChunks > 0) {
        const TChunk& Last = Chunks[SettledChunks - 1];
        Line = Last.FirstLine + std::int64_t(Last.Size());
        Row = Last.FirstRow + Last.Rows;
    }
    for (std::size_t I = SettledChunks; I < Chunks.size(); ++I) {
        Chunks[I].FirstLine = Line;
        Chunks[I].FirstRow = Row;
        Line += std::int64_t(Chunks[I].Size());
        Row += Chunks[I].Rows;
    }
    SettledChunks = Chunks.size();
}

std::size_t TLineStore::ChunkOfLine(std::int64_t Line) const {
    Settle();
    auto It = std::upper_bound(Chunks.begin(), Chunks.end(), Line,
                               [](std::int64_t L, const TChunk& C) { return L < C.FirstLine; });
    return std::size_t(It - Chunks.begin()) - 1;
}

TShapeId TLineStore::At(std::int64_t Line) const {
    const TChunk& Chunk = Chunks[ChunkOfLine(Line)];
    return Chunk.At(std::size_t(Line - Chunk.FirstLine));
}

std::int64_t TLineStore::RowsIn(const TChunk& Chunk, const TShapeTable& Shapes) {
    std::int64_t Sum = 0;
    Chunk.ForEach(0, Chunk.Size(), [&](TShapeId Id) { Sum += Shapes.RowsOf(Id); });
    return Sum;
}

// Line equal to the line count gives the row just past the end.
std::int64_t TLineStore::FirstRowOf(std::int64_t Line, const TShapeTable& Shapes) const {
    if (Line >= Lines)
        return Rows;
    const TChunk& Chunk = Chunks[ChunkOfLine(Line)];
    std::int64_t Row = Chunk.FirstRow;
    Chunk.ForEach(0, std::size_t(Line - Chunk.FirstLine),
                  [&](TShapeId Id) { Row += Shapes.RowsOf(Id); });
    return Row;
}

TLineStore::TRowPlace TLineStore::LineAtRow(std::int64_t Row, const TShapeTable& Shapes) const {
    Settle();
    auto It = std::upper_bound(Chunks.begin(), Chunks.end(), Row,
                               [](std::int64_t R, const TChunk& C) { return R < C.FirstRow; });
    // Every line has at least one row, so the last chunk starting at or
    // before Row is the one holding it.
    const TChunk& Chunk = *(It - 1);
    std::int64_t First = Chunk.FirstRow;
    // With First at 10 and lines of 1 and 3 rows, row 12 passes the first line, First becomes 11,
    // and the result is the second line at its row 1.
    for (std::size_t I = 0; I < Chunk.Size(); ++I) {
        const std::int32_t IdRows = Shapes.RowsOf(Chunk.At(I));
        if (Row < First + IdRows)
            return {Chunk.FirstLine + std::int64_t(I), std::int32_t(Row - First)};
        First += IdRows;
    }
    return {Lines - 1, Shapes.RowsOf(Chunk.Back()) - 1};
}

// Replaces Count lines from First with Ids; First may be at most the line count. Codes are
// forgotten up front, so a narrow chunk must not remain last, and the end widens it.
void TLineStore::Splice(std::int64_t First, std::int64_t Count, const std::vector<TShapeId>& Ids,
                        const TShapeTable& Shapes) {
    ForgetCodes();
    if (Chunks.empty())
        AddChunk();
    Settle();
    const std::size_t Index = First >= Lines ? Chunks.size() - 1 : ChunkOfLine(First);

    // Removal: from the first chunk's tail on, whole chunks or parts of them.
    const std::int64_t InsertAt = First - Chunks[Index].FirstLine;
    std::int64_t Offset = InsertAt;
    std::int64_t Left = Count;
    std::size_t At = Index;
    while (Left > 0 && At < Chunks.size()) {
        TChunk& Chunk = Chunks[At];
        const std::int64_t Here = std::min<std::int64_t>(Left, std::int64_t(Chunk.Size()) - Offset);
        if (Here == std::int64_t(Chunk.Size())) {
            Chunk = TChunk{}; // all of it goes: nothing to widen
            Chunk.Wide = true;
        } else {
            Chunk.Widen();
            auto From = Chunk.Ids.begin() + Offset;
            Chunk.Ids.erase(From, From + Here);
        }
        Left -= Here;
        Lines -= Here;
        Offset = 0;
        ++At;
    }
    // Insertion, where the removed lines were.
    TChunk& Target = Chunks[Index];
    Target.Widen();
    Target.Ids.insert(Target.Ids.begin() + InsertAt, Ids.begin(), Ids.end());
    Lines += std::int64_t(Ids.size());

    // Rows of every chunk touched, then drop emptied chunks and split big ones.
    for (std::size_t I = Index; I < std::max(At, Index + 1); ++I)
        Chunks[I].Rows = RowsIn(Chunks[I], Shapes);
    // Goes backwards so that an erase doesn't shift the chunks still to be checked.
    for (std::size_t I = At; I-- > Index + 1;)
        if (Chunks[I].Size() == 0)
            Chunks.erase(Chunks.begin() + std::ptrdiff_t(I));
    if (Chunks[Index].Size() == 0 && Chunks.size() > 1)
        Chunks.erase(Chunks.begin() + std::ptrdiff_t(Index));
    else
        SplitOversized(Index, Shapes);
    if (Lines == 0)
        Chunks.clear();
    // Appends go on in the wide last chunk, or start a fresh narrow one.
    if (!Chunks.empty())
        Chunks.back().Widen();

    Rows = 0;
    for (const TChunk& Chunk : Chunks)
        Rows += Chunk.Rows;
    // Chunks before Index kept their starts; from Index on they are recomputed at the next lookup.
    SettledChunks = std::min(SettledChunks, Index);
}

// Expects a wide chunk, since it moves only Ids. Two and a half capacities of lines become two
// full chunks and a half-full one. The pieces have no starts yet, so the caller has to lower
// SettledChunks.
void TLineStore::SplitOversized(std::size_t Index, const TShapeTable& Shapes) {
    if (Chunks[Index].Size() <= ChunkCapacity)
        return;
    std::vector<TShapeId> All = std::move(Chunks[Index].Ids);
    std::vector<TChunk> Pieces;
    for (std::size_t From = 0; From < All.size(); From += ChunkCapacity) {
        TChunk Piece;
        Piece.Wide = true;
        const std::size_t To = std::min(All.size(), From + ChunkCapacity);
        Piece.Ids.assign(All.begin() + std::ptrdiff_t(From), All.begin() + std::ptrdiff_t(To));
        Piece.Rows = RowsIn(Piece, Shapes);
        Pieces.push_back(std::move(Piece));
    }
    Chunks.erase(Chunks.begin() + std::ptrdiff_t(Index));
    Chunks.insert(Chunks.begin() + std::ptrdiff_t(Index), std::make_move_iterator(Pieces.begin()),
                  std::make_move_iterator(Pieces.end()));
}

// For when the row counts of shapes change while the lines stay: each FirstRow may then be stale,
// so all starts are unsettled.
void TLineStore::Recount(const TShapeTable& Shapes) {
    Rows = 0;
    for (TChunk& Chunk : Chunks) {
        Chunk.Rows = RowsIn(Chunk, Shapes);
        Rows += Chunk.Rows;
    }
    SettledChunks = 0;
}

void TLineStore::Clear() {
    // Must precede the clear, as it reads the last chunk's palette.
    ForgetCodes();
    Chunks.clear();
    SettledChunks = 0;
    Lines = 0;
    Rows = 0;
}

// Counts capacities rather than sizes, so reserved but unused room is included.
std::size_t TLineStore::StorageBytes() const {
    std::size_t Bytes =
        Chunks.capacity() * sizeof(TChunk) + CodeOf.capacity() * sizeof(std::uint16_t);
    for (const TChunk& Chunk : Chunks)
        Bytes += Chunk.Codes.capacity() +
                 (Chunk.Palette.capacity() + Chunk.Ids.capacity()) * sizeof(TShapeId);
    return Bytes;
}
