#include "logfile/read/LogFileReader.h"

#include <cstdlib>
#include <string>

namespace {

void Check(bool Condition) {
    if (!Condition)
        std::abort();
}

// Runs in order and covering the text; surrogates only in whole pairs.
void CheckWellFormed(const TLoadedLog& Log) {
    for (const TRichLine& Line : Log.Lines) {
        int Next = 0;
        for (const TColourRun& Run : Line.Runs) {
            Check(Run.Start == Next && Run.Length > 0);
            Next = Run.Start + Run.Length;
        }
        Check(Next == Line.Text.size());
        for (qsizetype At = 0; At < Line.Text.size(); ++At) {
            const QChar Unit = Line.Text.at(At);
            if (Unit.isHighSurrogate())
                Check(At + 1 < Line.Text.size() && Line.Text.at(++At).isLowSurrogate());
            else
                Check(!Unit.isLowSurrogate());
        }
    }
}

} // namespace

// The input is read twice: behind an RTF signature, so that most of the time
// goes into the RTF reader, and as it is, which also reaches the plain-text
// path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    constexpr TColour DefaultColour = 0x00FFFFFF;
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    CheckWellFormed(ReadLogFile("{\\rtf1" + Bytes, DefaultColour));
    CheckWellFormed(ReadLogFile(Bytes, DefaultColour));
    return 0;
}
