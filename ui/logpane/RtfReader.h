#pragma once

#include "LogFileReader.h"

#include <string_view>

// True for content that announces itself as RTF ("{\rtf" at the very start).
bool IsRtf(std::string_view Bytes);

// Reads the text, line breaks, tabs and character colours of an RTF document
// and skips everything else. Works through the input once, without recursion
// and with bounded state, so damaged or hostile content only ends early or
// loses text, never the process.
// Each complete line goes to Sink; returns whether the text ended with a break.
bool ReadRtfLog(std::string_view Bytes, TColor DefaultColour, const TLineSink& Sink);
