#pragma once

#include "logfile/read/LogFileReader.h"

#include <QByteArray>

#include <functional>
#include <string_view>

// A log reader written apart from the program's: the whole file in one
// buffer, split into tokens one at a time. The program reads its files in
// pieces; this reader is the oracle by which the tests and the fuzz targets
// prove that the streamed one gives the same lines on every input.
namespace WholeLogOracle {

using TLineSink = std::function<void(TRichLine&& Line)>;

bool IsRtf(std::string_view Bytes);
bool ReadRtfLog(std::string_view Bytes, TColour DefaultColour, const TLineSink& Sink);

// Content beginning with "{\rtf" as rich text, anything else as plain text.
TLoadedLog ReadLogFile(const QByteArray& Bytes, TColour DefaultColour);

} // namespace WholeLogOracle
