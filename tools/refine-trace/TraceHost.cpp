/*
 * Gathers the trace lines in one buffer and writes them to the output file in large blocks. Each
 * line ends in a call of Write, which flushes once the buffer reaches the threshold. The
 * destructor writes the rest, so the file must stay open until then.
 */
#include "tools/refine-trace/TraceHost.h"

#include "base/Errors.h"
#include "text/ParseInt32.h"

namespace {

constexpr std::size_t FlushThreshold = 1 << 20;

void AppendColour(std::string& Out, TColour Colour) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    Out += '$';
    // Takes the highest four bits first, always eight digits: 0x00FF8000 gives $00FF8000.
    for (int Shift = 28; Shift >= 0; Shift -= 4)
        Out += Hex[(Colour >> Shift) & 0xF];
}

} // namespace

TTraceHost::TTraceHost(std::FILE* Out, std::string PriceText, std::int64_t CancelAtPump)
    : Out(Out), PriceText(std::move(PriceText)), CancelAtPump(CancelAtPump) {
    // The spare room lets the line that crosses the threshold fit, usually without reallocating.
    Buffer.reserve(FlushThreshold + 4096);
}

TTraceHost::~TTraceHost() {
    Flush();
}

void TTraceHost::AppendUpper(std::string_view Text, TColour Colour) {
    Buffer += "AppendUpper\t";
    AppendColour(Buffer, Colour);
    Buffer += '\t';
    Buffer += Text;
    Write("\n");
}

void TTraceHost::AppendLower(std::string_view Text) {
    Buffer += "AppendLower\t";
    Buffer += Text;
    Write("\n");
}

std::int32_t TTraceHost::ReadPrice() {
    return ParseInt32(PriceText);
}

void TTraceHost::WriteError(std::string_view Message) {
    Buffer += "Error\t";
    Buffer += WithFullStop(Message);
    Write("\n");
}

void TTraceHost::Write(std::string_view Text) {
    Buffer += Text;
    if (Buffer.size() >= FlushThreshold)
        Flush();
}

void TTraceHost::Flush() {
    if (!Buffer.empty())
        std::fwrite(Buffer.data(), 1, Buffer.size(), Out);
    Buffer.clear();
    std::fflush(Out);
}
