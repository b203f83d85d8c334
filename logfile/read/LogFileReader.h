#pragma once

#include "base/Colour.h"
#include "logfile/line/LoadedLog.h"
#include "logfile/read/ByteSource.h"
#include "logfile/read/InputWindow.h"

#include <QByteArray>

class TLineSink;

// Reads a log file in pieces of ReadSize bytes, so that a file of any size
// costs only a few of them in memory: content beginning with "{\rtf" as
// rich text, anything else as plain text. Never throws on bad content and
// never hangs; what cannot be read is skipped. Throws what Source throws.
// Each line goes to Sink as soon as it is complete; Progress gets the bytes
// read so far after each read. Returns whether the content's last line has
// a final line break.
bool ReadLog(TByteSource& Source, TColour DefaultColour, TLineSink& Sink,
             const TReadProgress& Progress = {},
             std::size_t ReadSize = TInputWindow::DefaultReadSize);

// The same over content already in memory, with every line in the result.
TLoadedLog ReadLogFile(const QByteArray& Bytes, TColour DefaultColour,
                       std::size_t ReadSize = TInputWindow::DefaultReadSize);
