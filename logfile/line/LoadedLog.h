#pragma once

#include "logfile/line/RichLine.h"

#include <vector>

// A whole log's lines, as a reader gives them and a document takes them.
struct TLoadedLog {
    std::vector<TRichLine> Lines;
    // False when the content's last line has no final line break.
    bool EndsWithBreak = true;
};
