#pragma once

#include "ShapeTable.h"

#include <cstdint>
#include <vector>

/*
 * How the lines are stored.
 *
 * A line is nothing but a 32-bit TShapeId: the index of its shape (text and
 * colour runs) in the TShapeTable. A run logs the same handful of texts
 * millions of times, so the lines of a log cost four bytes each and the
 * shapes are a few dozen. The ids lie in chunks of up to ChunkCapacity
 * lines, so that appending never moves what is stored (a new chunk every
 * 64 Ki lines, nothing else allocated) and an edit in the middle moves at
 * most one chunk's worth of ids.
 *
 * Each chunk also keeps the sum of the visual rows of its lines (a shape's
 * row count comes from the table, measured for the current width), and the
 * chunks keep running totals of lines and rows before them. Finding the line
 * at a visual row, or the first row of a line, is then a binary search over
 * the chunks and a scan inside one chunk. The running totals are brought up
 * to date lazily from the first chunk an edit touched; appends keep them
 * valid as they go.
 */
class TLineStore {
public:
    static constexpr std::size_t ChunkCapacity = std::size_t(1) << 16;

    struct TRowPlace {
        std::int64_t Line;
        std::int32_t RowInLine;
    };

    std::int64_t Size() const { return Lines; }
    std::int64_t RowCount() const { return Rows; }
    TShapeId At(std::int64_t Line) const;
    TShapeId Back() const { return Chunks.back().Ids.back(); }

    void PushBack(TShapeId Id, std::int32_t IdRows) {
        if (Chunks.empty() || Chunks.back().Ids.size() == ChunkCapacity)
            AddChunk();
        TChunk& Last = Chunks.back();
        Last.Ids.push_back(Id);
        Last.Rows += IdRows;
        ++Lines;
        Rows += IdRows;
    }

    // Replaces Count lines from First by Ids.
    void Splice(std::int64_t First, std::int64_t Count, const std::vector<TShapeId>& Ids,
                const TShapeTable& Shapes);
    // Sums the rows again after the shapes were measured anew.
    void Recount(const TShapeTable& Shapes);
    void Clear();

    std::int64_t FirstRowOf(std::int64_t Line, const TShapeTable& Shapes) const;
    // The line that holds visual row Row (0 <= Row < RowCount()).
    TRowPlace LineAtRow(std::int64_t Row, const TShapeTable& Shapes) const;

    // Calls Visit(Id) for every line in order.
    template <typename Visitor>
    void ForEach(Visitor&& Visit) const {
        for (const TChunk& Chunk : Chunks)
            for (TShapeId Id : Chunk.Ids)
                Visit(Id);
    }

private:
    struct TChunk {
        std::vector<TShapeId> Ids;
        std::int64_t Rows = 0;
        std::int64_t FirstLine = 0; // valid below SettledChunks
        std::int64_t FirstRow = 0;
    };

    void AddChunk();
    void Settle() const;
    std::size_t ChunkOfLine(std::int64_t Line) const;
    void SplitOversized(std::size_t Index, const TShapeTable& Shapes);
    static std::int64_t RowsIn(const std::vector<TShapeId>& Ids, const TShapeTable& Shapes);

    mutable std::vector<TChunk> Chunks;
    mutable std::size_t SettledChunks = 0;
    std::int64_t Lines = 0;
    std::int64_t Rows = 0;
};
