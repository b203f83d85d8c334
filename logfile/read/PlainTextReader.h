#pragma once

#include "logfile/line/LineSink.h"
#include "logfile/read/InputWindow.h"

// Reads the plain text that In holds from its start as lines in Colour:
// after a UTF-8 or UTF-16 byte-order mark in that encoding, else as UTF-8
// where the whole file is valid UTF-8 and as Windows-1251 where it is not.
// Lines end at "\r\n", "\r" or "\n". Whether the file is valid UTF-8 is
// known only at its end, so at the first byte that is not ASCII the rest is
// checked through Source (ReadSize at a time) before the reading goes on.
// Returns whether the text ended with a line break.
bool ReadPlainTextLog(TInputWindow& In, TByteSource& Source, std::size_t ReadSize, TColour Colour,
                      TLineSink& Sink);
