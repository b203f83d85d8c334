/*
 * Keeps a log's lines as shape ids in chunks and answers where a line or a visual row lies.
 * Lookups first call Settle, which works out the starting line and row of the chunks whose starts
 * are out of date, then search the chunks and, where needed, walk the ids of one. Row sums are
 * stored numbers, so once the shape table has been measured for another width, Recount must run
 * before row lookups are right again.
 */
#include "LineStore.h"

#include <algorithm>

void TLineStore::AddChunk() {
    TChunk Chunk;
    Chunk.Ids.reserve(ChunkCapacity);
    // Lines and Rows are written as the new chunk's start only if all chunks before it are
    // settled. Otherwise its starts stay 0 until Settle reaches it, and SettledChunks must not
    // count it.
    if (SettledChunks == Chunks.size()) {
        Chunk.FirstLine = Lines;
        Chunk.FirstRow = Rows;
        ++SettledChunks;
    }
    Chunks.push_back(std::move(Chunk));
}

// Const although it writes: the starts only cache what the chunks' sizes and row sums already say,
// which is why Chunks and SettledChunks are mutable.
void TLineStore::Settle() const {
    if (SettledChunks == Chunks.size())
        return;
    std::int64_t Line = 0;
    std::int64_t Row = 0;
    if (SettledChunks > 0) {
        const TChunk& Last = Chunks[SettledChunks - 1];
        Line = Last.FirstLine + std::int64_t(Last.Ids.size());
        Row = Last.FirstRow + Last.Rows;
    }
    for (std::size_t I = SettledChunks; I < Chunks.size(); ++I) {
        Chunks[I].FirstLine = Line;
        Chunks[I].FirstRow = Row;
        Line += std::int64_t(Chunks[I].Ids.size());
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
    return Chunk.Ids[std::size_t(Line - Chunk.FirstLine)];
}

std::int64_t TLineStore::RowsIn(const std::vector<TShapeId>& Ids, const TShapeTable& Shapes) {
    std::int64_t Sum = 0;
    for (TShapeId Id : Ids)
        Sum += Shapes.RowsOf(Id);
    return Sum;
}

std::int64_t TLineStore::FirstRowOf(std::int64_t Line, const TShapeTable& Shapes) const {
    // The line just past the last gets the total, so the result also serves as an end bound.
    if (Line >= Lines)
        return Rows;
    const TChunk& Chunk = Chunks[ChunkOfLine(Line)];
    std::int64_t Row = Chunk.FirstRow;
    const std::size_t End = std::size_t(Line - Chunk.FirstLine);
    for (std::size_t I = 0; I < End; ++I)
        Row += Shapes.RowsOf(Chunk.Ids[I]);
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
    for (std::size_t I = 0; I < Chunk.Ids.size(); ++I) {
        const std::int32_t IdRows = Shapes.RowsOf(Chunk.Ids[I]);
        if (Row < First + IdRows)
            return {Chunk.FirstLine + std::int64_t(I), std::int32_t(Row - First)};
        First += IdRows;
    }
    // Reached when Row lies past the end; the answer is then the last row of the last line.
    return {Lines - 1, Shapes.RowsOf(Chunk.Ids.back()) - 1};
}

void TLineStore::Splice(std::int64_t First, std::int64_t Count, const std::vector<TShapeId>& Ids,
                        const TShapeTable& Shapes) {
    if (Chunks.empty())
        AddChunk();
    Settle();
    // An insertion at the end goes into the last chunk. First may equal Lines but not exceed it,
    // since it becomes an offset into that chunk.
    std::size_t Index = First >= Lines ? Chunks.size() - 1 : ChunkOfLine(First);
    const std::size_t Touched = Index;

    // Removal: from the first chunk's tail on, whole chunks or parts of them.
    std::int64_t Offset = First - Chunks[Index].FirstLine;
    std::int64_t Left = Count;
    std::size_t At = Index;
    while (Left > 0 && At < Chunks.size()) {
        TChunk& Chunk = Chunks[At];
        const std::int64_t Here =
            std::min<std::int64_t>(Left, std::int64_t(Chunk.Ids.size()) - Offset);
        auto From = Chunk.Ids.begin() + Offset;
        Chunk.Ids.erase(From, From + Here);
        Left -= Here;
        Lines -= Here;
        // Only the first chunk is cut from its middle, later ones from their beginning: 10 lines
        // from offset 95 of a 100-line chunk take 5 there and the first 5 of the next.
        Offset = 0;
        ++At;
    }
    // Insertion, at the place where the removed lines were.
    TChunk& Target = Chunks[Index];
    // FirstLine still holds after the removal, which took nothing before First.
    const std::int64_t InsertAt = First - Target.FirstLine;
    Target.Ids.insert(Target.Ids.begin() + InsertAt, Ids.begin(), Ids.end());
    Lines += std::int64_t(Ids.size());

    // Rows of every chunk touched, then drop emptied chunks and split big ones.
    for (std::size_t I = Index; I < std::max(At, Index + 1); ++I)
        Chunks[I].Rows = RowsIn(Chunks[I].Ids, Shapes);
    // Goes backwards, so that erasing a chunk does not shift the indexes still to be visited. The
    // chunk at Index is dealt with afterwards, as it may have received the new ids.
    for (std::size_t I = At; I-- > Index + 1;)
        if (Chunks[I].Ids.empty())
            Chunks.erase(Chunks.begin() + std::ptrdiff_t(I));
    if (Chunks[Index].Ids.empty() && Chunks.size() > 1)
        Chunks.erase(Chunks.begin() + std::ptrdiff_t(Index));
    else
        SplitOversized(Index, Shapes);
    if (Lines == 0)
        Chunks.clear();

    Rows = 0;
    for (const TChunk& Chunk : Chunks)
        Rows += Chunk.Rows;
    // Chunks before the first one touched keep their starts; from there on Settle has to work them
    // out again.
    SettledChunks = std::min(SettledChunks, Touched);
}

// Cuts a chunk into full ones and a shorter last one: 150,000 ids become 65,536, 65,536 and
// 18,928. The pieces have no starts yet, so the caller must lower SettledChunks to Index or below,
// as Splice does.
void TLineStore::SplitOversized(std::size_t Index, const TShapeTable& Shapes) {
    if (Chunks[Index].Ids.size() <= ChunkCapacity)
        return;
    std::vector<TShapeId> All = std::move(Chunks[Index].Ids);
    std::vector<TChunk> Pieces;
    for (std::size_t From = 0; From < All.size(); From += ChunkCapacity) {
        TChunk Piece;
        const std::size_t To = std::min(All.size(), From + ChunkCapacity);
        Piece.Ids.assign(All.begin() + std::ptrdiff_t(From), All.begin() + std::ptrdiff_t(To));
        Piece.Rows = RowsIn(Piece.Ids, Shapes);
        Pieces.push_back(std::move(Piece));
    }
    Chunks.erase(Chunks.begin() + std::ptrdiff_t(Index));
    Chunks.insert(Chunks.begin() + std::ptrdiff_t(Index), std::make_move_iterator(Pieces.begin()),
                  std::make_move_iterator(Pieces.end()));
}

void TLineStore::Recount(const TShapeTable& Shapes) {
    Rows = 0;
    for (TChunk& Chunk : Chunks) {
        Chunk.Rows = RowsIn(Chunk.Ids, Shapes);
        Rows += Chunk.Rows;
    }
    // The starting rows followed from the old sums, so no chunk counts as settled any more.
    SettledChunks = 0;
}

void TLineStore::Clear() {
    Chunks.clear();
    SettledChunks = 0;
    Lines = 0;
    Rows = 0;
}
