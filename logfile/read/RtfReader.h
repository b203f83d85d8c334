#pragma once

#include "logfile/line/LineSink.h"
#include "logfile/read/InputWindow.h"

#include <string_view>

// True for content that announces itself as RTF ("{\rtf" at the very start).
bool IsRtf(std::string_view Bytes);

// Reads the text, line breaks, tabs and character colours of the RTF
// document that In holds from its start, and skips everything else. 8-bit
// text (\'xx and raw bytes) is Windows-1251 or 1252: the code page of the
// current font where its \fcharset204 or \cpg names one, else the
// document's \ansicpg, else Windows-1251, the code page the program's users
// write in. Works through the input once, without recursion and with bounded
// state, so damaged or hostile content only ends early or loses text, never
// the process. Each complete line goes to Sink; a source line met again in
// the same state is not read again but handed on as a repeat. Returns
// whether the text ended with a line break.
bool ReadRtfLog(TInputWindow& In, TColour DefaultColour, TLineSink& Sink);
