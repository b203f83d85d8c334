#pragma once

#include "logfile/document/ShapeTable.h"

#include <cstdint>
#include <span>
#include <vector>

/*
 * How the lines are stored.
 *
 * A line is a TShapeId, a 32-bit index into the TShapeTable, where its text
 * and colour runs live once for all the lines that show them. The ids lie in
 * chunks of up to ChunkCapacity lines, so appending never moves what is
 * stored and an edit moves at most one chunk's worth of ids.
 *
 * A chunk has one of two forms:
 *  - narrow: a palette of at most 256 distinct ids and one byte per line,
 *    the line's index into that palette. A run logs a handful of texts, so
 *    its lines cost one byte each. While the last chunk is narrow, CodeOf
 *    maps a shape id to its palette index there, so an append looks nothing
 *    up but one array entry.
 *  - wide: the 32-bit ids themselves. A chunk becomes wide when a 257th
 *    distinct id arrives (a loaded file of distinct lines) or when an edit
 *    touches it; it never becomes narrow again.
 *
 * Each chunk also keeps the sum of the visual rows of its lines (a shape's
 * row count comes from the table, measured for the current width), and the
 * chunks keep running totals of lines and rows before them. Finding the line
 * at a visual row, or the first row of a line, is a binary search over the
 * chunks and a scan inside one. The running totals are brought up to date
 * lazily from the first chunk an edit touched; appends keep them valid.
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
    TShapeId Back() const { return Chunks.back().Back(); }

    void PushBack(TShapeId Id, std::int32_t IdRows) {
        if (Chunks.empty() || Chunks.back().Size() == ChunkCapacity)
            AddChunk();
        TChunk& Last = Chunks.back();
        if (Last.Wide)
            Last.Ids.push_back(Id);
        else if (Id < CodeOf.size() && CodeOf[Id] != NoCode)
            Last.Codes.push_back(std::uint8_t(CodeOf[Id]));
        else
            PushNewToPalette(Last, Id);
        Last.Rows += IdRows;
        ++Lines;
        Rows += IdRows;
    }

    // Appends a line for each code whose shape is not NoShape: ShapeOfCode
    // and RowsOfCode, indexed by code, give its shape and rows. Where the last chunk is
    // narrow the codes become its bytes through its palette in one pass; this
    // is how a run's steps arrive, hundreds at a time.
    void PushCodes(std::span<const std::uint8_t> Codes, std::span<const TShapeId> ShapeOfCode,
                   std::span<const std::int32_t> RowsOfCode);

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
            Chunk.ForEach(0, Chunk.Size(), Visit);
    }

    // Calls Visit(Id) for the lines First .. End - 1 in order.
    template <typename Visitor>
    void ForEachIn(std::int64_t First, std::int64_t End, Visitor&& Visit) const {
        if (First >= End)
            return;
        for (std::size_t C = ChunkOfLine(First); C < Chunks.size() && First < End; ++C) {
            const TChunk& Chunk = Chunks[C];
            const std::int64_t To = std::min(End, Chunk.FirstLine + std::int64_t(Chunk.Size()));
            Chunk.ForEach(std::size_t(First - Chunk.FirstLine), std::size_t(To - Chunk.FirstLine),
                          Visit);
            First = To;
        }
    }

    // Bytes held for the lines themselves (not the shapes).
    std::size_t StorageBytes() const;

private:
    static constexpr std::uint16_t NoCode = 0xFFFF;
    static constexpr std::size_t PaletteSize = 256;

    struct TChunk {
        std::vector<std::uint8_t> Codes; // narrow: index into Palette per line
        std::vector<TShapeId> Palette;   // narrow: the distinct ids
        std::vector<TShapeId> Ids;       // wide: the id per line
        bool Wide = false;
        std::int64_t Rows = 0;
        std::int64_t FirstLine = 0; // valid below SettledChunks
        std::int64_t FirstRow = 0;

        std::size_t Size() const { return Wide ? Ids.size() : Codes.size(); }
        TShapeId At(std::size_t I) const { return Wide ? Ids[I] : Palette[Codes[I]]; }
        TShapeId Back() const { return Wide ? Ids.back() : Palette[Codes.back()]; }
        template <typename Visitor>
        void ForEach(std::size_t From, std::size_t To, Visitor&& Visit) const {
            if (Wide)
                for (std::size_t I = From; I < To; ++I)
                    Visit(Ids[I]);
            else
                for (std::size_t I = From; I < To; ++I)
                    Visit(Palette[Codes[I]]);
        }
        void Widen();
    };

    void AddChunk();
    void PushNewToPalette(TChunk& Last, TShapeId Id);
    void WidenLast();
    // The palette index of every coded shape in the narrow last chunk (the
    // shapes join its palette); false, with the chunk widened, when they do
    // not fit.
    bool PaletteCodes(std::span<const TShapeId> Shapes, std::span<std::uint8_t> Bytes);
    void ForgetCodes();
    void Settle() const;
    std::size_t ChunkOfLine(std::int64_t Line) const;
    void SplitOversized(std::size_t Index, const TShapeTable& Shapes);
    static std::int64_t RowsIn(const TChunk& Chunk, const TShapeTable& Shapes);

    mutable std::vector<TChunk> Chunks;
    mutable std::size_t SettledChunks = 0;
    std::vector<std::uint16_t> CodeOf; // shape id -> palette index in the last chunk
    std::int64_t Lines = 0;
    std::int64_t Rows = 0;
};
