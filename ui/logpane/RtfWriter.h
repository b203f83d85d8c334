#pragma once

#include "LogDocument.h"

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>

using TRtfProgress = std::function<void(std::int64_t Done, std::int64_t Total)>;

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

    // Writes to Device; false as soon as a write fails.
    bool WriteTo(QIODevice& Device, const TRtfProgress& Progress = {});

    // Writes to a temporary file beside Path and renames it over Path once
    // complete; where the folder takes no new file, an existing file at Path
    // that the user may write is written in place instead. Throws
    // EFileError: "Cannot create file "<path>". <reason>" when the file
    // cannot be made, "Failed to Save Stream" when writing fails; Path is
    // then left as it was, unless it was being written in place.
    void SaveAs(const QString& Path, const TRtfProgress& Progress = {});

private:
    void CollectColours();
    const std::string& EncodedShape(TShapeId Id);
    void AppendHeader();
    bool FlushIfFull(QIODevice& Device);
    bool Flush(QIODevice& Device);

    const TLogDocument& Document;
    TRtfStyle Style;
    std::vector<TColor> Colours;      // colour table entry i + 1
    std::vector<std::string> Encoded; // per shape id, empty until needed
    std::string Buffer;
};

// The RTF form of one character (a UTF-16 unit) under \ansicpg1251, added
// to Out.
void AppendRtfCharacter(std::string& Out, char16_t Unit);
