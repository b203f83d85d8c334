/*
 * Turns a log document into one RTF stream and saves it to a file. Begin gathers the colours and
 * writes the header into Buffer; then each line's shape id is turned into bytes through the
 * Encoded cache, and Buffer is flushed to the device as it fills. Size walks the same path without
 * writing, so its count matches WriteTo only while both treat the last line alike. SaveAs compares
 * that count with the free disk space, then runs WriteTo and commits the file.
 */
#include "logfile/write/RtfWriter.h"

#include "base/Errors.h"
#include "text/TextDecoding.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>

namespace {

constexpr std::size_t FlushSize = std::size_t(1) << 20;
constexpr std::int64_t ProgressEvery = std::int64_t(1) << 16;
constexpr std::string_view ParagraphEnd = "\\par\r\n";
constexpr std::string_view DocumentEnd = "}\r\n";
constexpr std::string_view FailedToSave = "Failed to Save Stream";

// "Недостаточно места на диске: нужно 3 МБ, свободно 60 КБ. Лог не сохранён."
QString DiskTooFullMessage(std::int64_t Needed, std::int64_t Free) {
    constexpr std::int64_t Kibibyte = 1024;
    constexpr std::int64_t Mebibyte = Kibibyte * Kibibyte;
    // What is needed rounded up, what is free rounded down.
    auto Size = [](std::int64_t Bytes, bool RoundUp) {
        // The unit is chosen before rounding, so 1048575 bytes rounded up reads as 1024 КБ, while
        // 2621440 bytes (2.5 units) needed reads as 3 МБ.
        const bool Large = Bytes >= Mebibyte;
        const std::int64_t Unit = Large ? Mebibyte : Kibibyte;
        return QStringLiteral("%1 %2")
            .arg((Bytes + (RoundUp ? Unit - 1 : 0)) / Unit)
            .arg(Large ? QStringLiteral("МБ") : QStringLiteral("КБ"));
    };
    return QStringLiteral("Недостаточно места на диске: нужно %1, свободно %2. Лог не сохранён.")
        .arg(Size(Needed, true), Size(std::max<std::int64_t>(Free, 0), false));
}

// Windows-1251 by Unicode value, for the upper half of the code page.
struct TCodePageEntry {
    char16_t Unicode;
    unsigned char Byte;
};

// Built on the first call and sorted by Unicode value, since Cp1251ByteOf finds its entry by
// binary search.
const std::array<TCodePageEntry, 128>& Cp1251ByUnicode() {
    static const std::array<TCodePageEntry, 128> Table = [] {
        std::array<TCodePageEntry, 128> Entries{};
        for (int Byte = 0x80; Byte <= 0xFF; ++Byte)
            Entries[std::size_t(Byte - 0x80)] = {char16_t(Cp1251ToUnicode((unsigned char)Byte)),
                                                 (unsigned char)Byte};
        std::sort(
            Entries.begin(), Entries.end(),
            [](const TCodePageEntry& A, const TCodePageEntry& B) { return A.Unicode < B.Unicode; });
        return Entries;
    }();
    return Table;
}

// 0 when the code page has no byte for Unit.
unsigned char Cp1251ByteOf(char16_t Unit) {
    // The letters from U+0410 to U+044F lie in one unbroken run from 0xC0 to 0xFF, so they skip
    // the search: U+0430 gives 0xC0 + 0x20 = 0xE0.
    if (Unit >= u'\u0410' && Unit <= u'\u044F')
        return (unsigned char)(0xC0 + (Unit - u'\u0410'));
    const auto& Table = Cp1251ByUnicode();
    auto It = std::lower_bound(Table.begin(), Table.end(), Unit,
                               [](const TCodePageEntry& E, char16_t U) { return E.Unicode < U; });
    return It != Table.end() && It->Unicode == Unit && Unit != u'\uFFFD' ? It->Byte : 0;
}

void AppendHex(std::string& Out, unsigned char Byte) {
    constexpr char Digits[] = "0123456789abcdef";
    Out += "\\'";
    Out += Digits[Byte >> 4];
    Out += Digits[Byte & 0xF];
}

} // namespace

void AppendRtfCharacter(std::string& Out, char16_t Unit) {
    // These three are RTF syntax; unescaped, they would open or close a group or start a control
    // word.
    if (Unit == u'\\' || Unit == u'{' || Unit == u'}') {
        Out += '\\';
        Out += char(Unit);
    } else if (Unit == u'\t') {
        // The space ends the control word and is not text; without it a following letter would
        // become part of the word.
        Out += "\\tab ";
    } else if (Unit < 0x20) {
        // Other control characters have no place in a paragraph's text.
    } else if (Unit < 0x80) {
        Out += char(Unit);
    } else if (const unsigned char Byte = Cp1251ByteOf(Unit)) {
        AppendHex(Out, Byte);
    } else {
        Out += "\\u";
        Out += std::to_string(std::int16_t(Unit));
        Out += '?';
    }
}

// Only a reference to Document is kept, so it must outlive the writer.
TRtfWriter::TRtfWriter(const TLogDocument& Document, TRtfStyle Style)
    : Document(Document), Style(std::move(Style)) {}

void TRtfWriter::CollectColours() {
    std::unordered_map<TColour, std::size_t> Seen;
    const TShapeTable& Shapes = Document.Shapes();
    for (TShapeId Id = 0; Id < Shapes.IdLimit(); ++Id) {
        if (!Shapes[Id].Live)
            continue;
        // emplace succeeds only for a colour not met before, so Colours holds each one once, in
        // order of first appearance.
        for (const TColourRun& Run : Shapes[Id].Content.Runs)
            if (Seen.emplace(Run.Colour, Colours.size()).second)
                Colours.push_back(Run.Colour);
    }
}

void TRtfWriter::AppendHeader() {
    Buffer += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204 ";
    for (QChar C : Style.FontName)
        AppendRtfCharacter(Buffer, C.unicode());
    // The lone ';' leaves entry 0 as the default colour, so the collected colours start at entry
    // 1.
    Buffer += ";}}\r\n{\\colortbl ;";
    for (TColour Colour : Colours) {
        Buffer += "\\red" + std::to_string(RedOf(Colour));
        Buffer += "\\green" + std::to_string(GreenOf(Colour));
        Buffer += "\\blue" + std::to_string(BlueOf(Colour)) + ";";
    }
    Buffer += "}\r\n\\viewkind4\\uc1\\pard\\f0\\fs" + std::to_string(Style.HalfPoints);
    Buffer += Style.Bold ? "\\b\r\n" : "\r\n";
}

// Needs Begin first, which sizes Encoded and fills Colours. The reference returned is valid until
// Encoded is reassigned or cleared.
const std::string& TRtfWriter::EncodedShape(TShapeId Id) {
    std::string& Out = Encoded[Id];
    // Empty means not encoded yet. A finished entry is never empty, because even a shape without
    // runs gets its ParagraphEnd.
    if (!Out.empty())
        return Out;
    const TRichLine& Content = Document.Shapes()[Id].Content;
    for (const TColourRun& Run : Content.Runs) {
        const auto Index = std::find(Colours.begin(), Colours.end(), Run.Colour) - Colours.begin();
        Out += "\\cf" + std::to_string(Index + 1) + ' ';
        const char16_t* Units = reinterpret_cast<const char16_t*>(Content.Text.utf16());
        for (int I = Run.Start; I < Run.Start + Run.Length; ++I)
            AppendRtfCharacter(Out, Units[I]);
    }
    Out += ParagraphEnd;
    return Out;
}

bool TRtfWriter::Flush(QIODevice& Device) {
    // A short write counts as a failure. The buffer is dropped either way, so a failed flush can't
    // be retried.
    const bool Written = Buffer.empty() || Device.write(Buffer.data(), qint64(Buffer.size())) ==
                                               qint64(Buffer.size());
    Buffer.clear();
    return Written;
}

bool TRtfWriter::FlushIfFull(QIODevice& Device) {
    return Buffer.size() < FlushSize || Flush(Device);
}

void TRtfWriter::Begin() {
    Colours.clear();
    CollectColours();
    Encoded.assign(Document.Shapes().IdLimit(), std::string());
    Buffer.clear();
    AppendHeader();
}

std::int64_t TRtfWriter::Size() {
    Begin();
    std::int64_t Bytes = std::int64_t(Buffer.size() + DocumentEnd.size());
    Document.ForEachLine([&](TShapeId Id) { Bytes += std::int64_t(EncodedShape(Id).size()); });
    // WriteTo leaves the final paragraph end off in this case, so its 6 bytes are taken back here.
    if (Document.LineCount() > 0 && !Document.EndsWithBreak())
        Bytes -= std::int64_t(ParagraphEnd.size());
    Buffer.clear();
    Encoded.clear();
    return Bytes;
}

TRtfWriter::TOutcome TRtfWriter::WriteTo(QIODevice& Device, const TRtfProgress& Progress) {
    Begin();
    // The slack past FlushSize lets the line that crosses the limit usually fit without a
    // reallocation.
    Buffer.reserve(FlushSize + 4096);

    const std::int64_t Total = Document.LineCount();
    const bool LastHasBreak = Document.EndsWithBreak();
    std::int64_t Done = 0;
    TOutcome Outcome = TOutcome::Written;
    Document.ForEachLine([&](TShapeId Id) {
        // ForEachLine is not told to stop, so after a failure or a stop the remaining lines are
        // passed over here.
        if (Outcome != TOutcome::Written)
            return;
        const std::string& Line = EncodedShape(Id);
        ++Done;
        if (Done == Total && !LastHasBreak)
            Buffer.append(Line, 0, Line.size() - ParagraphEnd.size());
        else
            Buffer += Line;
        // Progress is asked once per 65536 lines, and only after a successful flush check.
        if (!FlushIfFull(Device))
            Outcome = TOutcome::WriteFailed;
        else if (Progress && Done % ProgressEvery == 0 && !Progress(Done, Total))
            Outcome = TOutcome::Stopped;
    });
    Encoded.clear();
    if (Outcome != TOutcome::Written)
        return Outcome;
    Buffer += DocumentEnd;
    if (!Flush(Device))
        return TOutcome::WriteFailed;
    // The answer is ignored: the document is already fully written.
    if (Progress)
        Progress(Total, Total);
    return TOutcome::Written;
}

bool TRtfWriter::CanStopSaving(const QString& Path) {
    return QFileInfo(QFileInfo(Path).absolutePath()).isWritable();
}

bool TRtfWriter::SaveAs(const QString& Path, const TRtfProgress& Progress) {
    const bool InPlace = !CanStopSaving(Path);
    // Where the file is written in place, opening it empties it: the room is
    // looked at first. Elsewhere a file that cannot be made is the first
    // thing to say, and opening writes nothing yet.
    auto EnsureRoom = [&] {
        // Opening in place frees the old file's bytes, so they count as room: 5 MiB over a 2 MiB
        // file needs 3 MiB more. Size resets Buffer and Encoded, which is harmless because WriteTo
        // begins anew.
        const std::int64_t Needed =
            Size() - (InPlace ? std::max<std::int64_t>(QFileInfo(Path).size(), 0) : 0);
        const QStorageInfo Disk(QFileInfo(Path).absolutePath());
        if (Disk.isValid() && Disk.isReady() && Disk.bytesAvailable() < Needed)
            throw EFileError(DiskTooFullMessage(Needed, Disk.bytesAvailable()).toStdString());
    };
    if (InPlace)
        EnsureRoom();

    QSaveFile File(Path);
    // In a folder where the user may write an existing file but create none
    // (a shared folder), no temporary file can go beside it: that file is
    // then written in place, as the user has the right to.
    File.setDirectWriteFallback(true);
    if (!File.open(QIODevice::WriteOnly)) {
        throw EFileError("Cannot create file \"" + Path.toStdString() + "\". " +
                         File.errorString().toStdString());
    }
    if (!InPlace) {
        try {
            EnsureRoom();
        } catch (...) {
            // Marks the temporary file to be discarded, so Path keeps its old content when the
            // disk is too full.
            File.cancelWriting();
            throw;
        }
    }
    // Half a file written in place would be worse than the whole one.
    const TRtfProgress Told = InPlace && Progress
                                  ? TRtfProgress([&](std::int64_t Done, std::int64_t Total) {
                                        // Progress is still told the counts, but its answer is
                                        // replaced by true, so WriteTo can't return Stopped.
                                        Progress(Done, Total);
                                        return true;
                                    })
                                  : Progress;
    switch (WriteTo(File, Told)) {
    case TOutcome::Stopped:
        File.cancelWriting();
        return false;
    case TOutcome::WriteFailed:
        throw EFileError(std::string(FailedToSave));
    case TOutcome::Written:
        break;
    }
    // The temporary file replaces Path only here; a QSaveFile destroyed without commit discards
    // it.
    if (!File.commit())
        throw EFileError(std::string(FailedToSave));
    return true;
}
