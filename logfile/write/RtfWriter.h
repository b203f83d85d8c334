#pragma once

#include "logfile/document/LogDocument.h"

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>

// Told how many lines are written; false asks the writing to stop.
using TRtfProgress = std::function<bool(std::int64_t Done, std::int64_t Total)>;

// The character look the whole document is written in.
struct TRtfStyle {
    QString FontName;
    int HalfPoints; // RTF font size unit
    bool Bold;
};

// Streams a document as one RTF document (Windows-1251 with \uN for what that
// code page lacks, a colour table, one \cfN per colour run). Each distinct
// shape is encoded once; the lines then only copy those bytes, so a log of
// millions of lines writes at close to the disk's speed.
class TRtfWriter {
public:
    TRtfWriter(const TLogDocument& Document, TRtfStyle Style);

    enum class TOutcome { Written, WriteFailed, Stopped };
    // Writes to Device, to the end unless a write fails or Progress asks to stop.
    TOutcome WriteTo(QIODevice& Device, const TRtfProgress& Progress = {});

    // The bytes WriteTo writes.
    std::int64_t Size();

    // Writes to a temporary file beside Path and renames it over Path once
    // complete; where the folder takes no new file, an existing file at Path
    // that the user may write is written in place instead. Before writing
    // anything it makes sure the disk has room for the whole document.
    // Throws EFileError: "Cannot create file "<path>". <reason>" when the
    // file cannot be made, "Failed to Save Stream" when writing fails, a
    // message in Russian when the disk is too full; Path is then left as it
    // was, unless it was being written in place.
    //
    // False when Progress stopped the writing: Path is as it was, or, where it
    // was being written in place, Progress was told it may not stop.
    bool SaveAs(const QString& Path, const TRtfProgress& Progress = {});

    // Whether a save to Path goes to a temporary file first, so that it can
    // be stopped without harm to the file there.
    static bool CanStopSaving(const QString& Path);

private:
    void CollectColours();
    const std::string& EncodedShape(TShapeId Id);
    void AppendHeader();
    void Begin();
    bool FlushIfFull(QIODevice& Device);
    bool Flush(QIODevice& Device);

    const TLogDocument& Document;
    TRtfStyle Style;
    std::vector<TColour> Colours;     // colour table entry i + 1
    std::vector<std::string> Encoded; // per shape id, empty until needed
    std::string Buffer;
};

// The RTF form of one character (a UTF-16 unit) under \ansicpg1251, added
// to Out.
void AppendRtfCharacter(std::string& Out, char16_t Unit);
