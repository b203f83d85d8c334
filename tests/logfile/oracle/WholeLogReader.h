#pragma once

#include "logfile/read/LogFileReader.h"

#include <QByteArray>

#include <functional>
#include <string_view>

// The log reader as it first was: the whole file in one buffer, split into
// tokens one at a time. The program now reads its files in pieces; this
// reader stays, unchanged in what it gives, only so that the tests and the
// fuzz targets can prove the streamed one gives the same lines on every
// input.
namespace WholeLogOracle {

using TLineSink = std::function<void(TRichLine&& Line)>;

bool IsRtf(std::string_view Bytes);
bool ReadRtfLog(std::string_view Bytes, TColour DefaultColour, const TLineSink& Sink);

// Content beginning with "{\rtf" as rich text, anything else as plain text.
TLoadedLog ReadLogFile(const QByteArray& Bytes, TColour DefaultColour);

} // namespace WholeLogOracle
