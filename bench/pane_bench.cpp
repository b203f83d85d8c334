// pane-bench [LINES]: appends the lines of a no-stones run (LINES of them,
// 10 million by default) to a TLogPane and a sample of them to a
// QPlainTextEdit, both shown offscreen; measures the pane's resident memory
// growth per line and saves the pane as RTF. The last four lines are the
// figures the log pane is judged by.

#include "run/DrawSource.h"
#include "run/RefineRun.h"
#include "ui/logpane/LogPane.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Used when no LINES argument is given.
constexpr std::int64_t DefaultLines = 10'000'000;
// Also the least number of lines main will record, since PlainTextNsPerLine reads this many
// entries from the start of the recorded sequence.
constexpr std::int64_t BaselineLines = 200'000;
// A fixed seed makes the runs draw the same sequence each time, so figures from two builds compare
// the same mix of lines.
constexpr std::uint32_t MixSeed = 1;

// Atomic because the replaced operator new below serves every thread of the process, including
// those Qt may start.
std::atomic<std::int64_t> Allocations{0};

} // namespace

// Counting every allocation shows whether appending allocates.
void* operator new(std::size_t Size) {
    ++Allocations;
    // malloc(0) may return null, which would look like exhausted memory here, so an empty request
    // takes one byte.
    if (void* Block = std::malloc(Size ? Size : 1))
        return Block;
    throw std::bad_alloc();
}
void operator delete(void* Block) noexcept {
    std::free(Block);
}
// The sized form must be replaced too, so that every block from the malloc above goes back through
// free.
void operator delete(void* Block, std::size_t) noexcept {
    std::free(Block);
}

namespace {

// Text is only a view: it points either at a constant of the run or into the recorder's Owned
// strings. Scrolls belongs to the text, not to one line, so a single scroll marks every
// occurrence.
struct TMixLine {
    std::string_view Text;
    TColour Colour;
    bool Scrolls;
};

// The upper-log lines of no-stones runs, as one byte per line into a table
// of the distinct texts.
class TMixRecorder final : public TCallByCallHost {
public:
    explicit TMixRecorder(std::int64_t Lines) : Wanted(Lines) { Codes.reserve(std::size_t(Lines)); }

    void AppendUpper(std::string_view Text, TColour Colour) override {
        // A run that is cut short still appends its summary; dropping those lines keeps the
        // sequence at exactly Wanted entries.
        if (Done())
            return;
        Codes.push_back(CodeOf(Text, Colour));
    }
    void AppendLower(std::string_view) override {}
    // A scroll comes after the line it reveals, so it is credited to the text recorded last.
    void ScrollUpper() override {
        if (!Codes.empty())
            Table[Codes.back()].Scrolls = true;
    }
    void ScrollLower() override {}
    void PumpEvents() override {}
    // Ends the current climb once enough lines are recorded, instead of playing it to its end
    // level.
    bool CancelRequested() override { return Done(); }
    std::int32_t ReadPrice() override { return 40000; }

    bool Done() const { return std::int64_t(Codes.size()) >= Wanted; }
    const std::vector<std::uint8_t>& Sequence() const { return Codes; }
    const std::vector<TMixLine>& Texts() const { return Table; }

private:
    // Returns the index of the text and colour in Table, adding an entry on first sight. The
    // search is linear, which suits a table of few texts. A code is one byte, so it can tell apart
    // 256 entries, 0 to 255.
    std::uint8_t CodeOf(std::string_view Text, TColour Colour) {
        for (std::size_t I = 0; I < Table.size(); ++I)
            if (Table[I].Text == Text && Table[I].Colour == Colour)
                return std::uint8_t(I);
        // The attempt texts are the run's constants, as the window gets them;
        // summary lines die with their run, so those are copied.
        const auto Constants = AttemptTexts();
        // Compares addresses, not characters: the question is whether the storage outlives the
        // run, which equal characters would not show.
        const bool Constant =
            std::any_of(Constants.begin(), Constants.end(),
                        [&](std::string_view C) { return C.data() == Text.data(); });
        if (!Constant)
            Owned.emplace_back(Text);
        Table.push_back({Constant ? Text : std::string_view(Owned.back()), Colour, false});
        return std::uint8_t(Table.size() - 1);
    }

    std::int64_t Wanted;
    std::vector<std::uint8_t> Codes;
    std::vector<TMixLine> Table;
    // A deque, because growing it at the end leaves the existing strings where they are; in a
    // vector, short strings would move and the views in Table would dangle.
    std::deque<std::string> Owned;
};

double SecondsSince(std::chrono::steady_clock::time_point Start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The second field of statm is the resident set in pages, hence the multiplication by the page
// size. Gives 0 where the file cannot be read.
std::int64_t ResidentBytes() {
    long Pages = 0;
    long Resident = 0;
    if (std::FILE* Statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(Statm, "%ld %ld", &Pages, &Resident) != 2)
            Resident = 0;
        std::fclose(Statm);
    }
    return std::int64_t(Resident) * sysconf(_SC_PAGESIZE);
}

// Handles the pending events at once, so that layout and first paint are not charged to the
// measurement that follows.
void ShowOffscreen(QWidget& Widget) {
    Widget.resize(367, 356);
    Widget.show();
    QApplication::processEvents();
}

// Times the conversion to QString and the building of the format along with the insertion, as each
// line needs both. The recorder must hold at least BaselineLines lines.
double PlainTextNsPerLine(const TMixRecorder& Mix) {
    QPlainTextEdit Edit;
    ShowOffscreen(Edit);
    QTextCursor Cursor(Edit.document());
    Cursor.movePosition(QTextCursor::End);
    const auto Start = std::chrono::steady_clock::now();
    for (std::int64_t I = 0; I < BaselineLines; ++I) {
        const TMixLine& Line = Mix.Texts()[Mix.Sequence()[std::size_t(I)]];
        QTextCharFormat Format;
        Format.setForeground(QColor(RedOf(Line.Colour), GreenOf(Line.Colour), BlueOf(Line.Colour)));
        Cursor.insertText(QString::fromUtf8(Line.Text.data(), qsizetype(Line.Text.size())), Format);
        Cursor.insertBlock();
    }
    return SecondsSince(Start) * 1e9 / double(BaselineLines);
}

// The disk's own pace for comparison: Bytes in large blocks through the
// same kind of file, synced and renamed the same way.
double RawWriteSeconds(const QString& Path, std::int64_t Bytes) {
    const QByteArray Block(1 << 20, 'x');
    const auto Start = std::chrono::steady_clock::now();
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        return 0;
    // The last block is cut to what is left: 2,500,000 bytes go out as two blocks of 1,048,576 and
    // one of 402,848.
    for (std::int64_t Left = Bytes; Left > 0; Left -= Block.size())
        File.write(Block.constData(), std::min<std::int64_t>(Left, Block.size()));
    File.commit();
    const double Seconds = SecondsSince(Start);
    QFile::remove(Path);
    return Seconds;
}

} // namespace

int main(int Argc, char** Argv) {
    // Must precede QApplication, which picks its platform when constructed. The final 0 keeps a
    // value the user has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication App(Argc, Argv);
    // Smaller counts are raised to the baseline: 5000 becomes 200,000, and so does a text that is
    // no number, which atoll reads as 0.
    const std::int64_t Lines =
        Argc > 1 ? std::max<std::int64_t>(std::atoll(Argv[1]), BaselineLines) : DefaultLines;

    DrawSource().DrawSeed = MixSeed;
    TMixRecorder Mix(Lines);
    // Each pass plays one whole climb, and the draw source carries on from the last, so successive
    // climbs differ.
    while (!Mix.Done())
        TRefineRun::Execute(rmNoStones, MinLevel, MaxLevel, Mix);
    std::printf("lines: %lld in %zu distinct texts\n", static_cast<long long>(Lines),
                Mix.Texts().size());

    TLogPane Pane;
    ShowOffscreen(Pane);
    for (std::string_view Text : AttemptTexts()) // pinned, as a run's steps pin them
        Pane.TrustConstantText(Text);
    // Taken after the mix is recorded and the pane is shown, so neither counts towards the growth
    // per line.
    const std::int64_t ResidentBefore = ResidentBytes();
    const std::int64_t AllocationsBefore = Allocations;
    const auto Start = std::chrono::steady_clock::now();
    for (std::uint8_t Code : Mix.Sequence()) {
        const TMixLine& Line = Mix.Texts()[Code];
        Pane.AppendLine(Line.Text, Line.Colour);
    }
    const double PaneNs = SecondsSince(Start) * 1e9 / double(Lines);
    const std::int64_t AppendAllocations = Allocations - AllocationsBefore;
    const double BytesPerLine = double(ResidentBytes() - ResidentBefore) / double(Lines);

    std::int64_t PageDowns = 0;
    const std::int64_t AllocationsBeforePaging = Allocations;
    const auto PagingStart = std::chrono::steady_clock::now();
    // Paging is timed apart from appending, with the pane already full. The walk over the whole
    // sequence is part of the time divided by the page-downs.
    for (std::uint8_t Code : Mix.Sequence()) {
        if (Mix.Texts()[Code].Scrolls) {
            Pane.PageDown();
            ++PageDowns;
        }
    }
    // The floor of 1 avoids a division by zero when no recorded text scrolls.
    const double PageDownNs =
        SecondsSince(PagingStart) * 1e9 / double(std::max<std::int64_t>(PageDowns, 1));
    // The chunk count is rounded up, so one line more than a full chunk counts as two; it is the
    // yardstick for the allocations made while appending.
    std::printf(
        "allocations: %lld over the appends (%lld chunks of ids), %lld over %lld page-downs "
        "at %.1f ns\n",
        static_cast<long long>(AppendAllocations),
        static_cast<long long>((Lines + TLineStore::ChunkCapacity - 1) / TLineStore::ChunkCapacity),
        static_cast<long long>(Allocations - AllocationsBeforePaging),
        static_cast<long long>(PageDowns), PageDownNs);

    const double PlainNs = PlainTextNsPerLine(Mix);
    std::printf("qplaintextedit_ns_per_line: %.1f (over %lld lines)\n", PlainNs,
                static_cast<long long>(BaselineLines));

    // The process id keeps benches running at the same time from writing to one file.
    const QString Path = QDir::temp().filePath(QStringLiteral("pane-bench-%1.rtf").arg(getpid()));
    const auto SaveStart = std::chrono::steady_clock::now();
    Pane.SaveAsRtf(Path);
    const double SaveSeconds = SecondsSince(SaveStart);
    // The size has to be read before the file is removed; it also sets how many bytes the raw
    // write repeats.
    const double Megabytes = double(QFileInfo(Path).size()) / 1e6;
    QFile::remove(Path);
    std::printf("rtf_size_mb: %.1f in %.2f s; the same bytes written raw: %.0f MB/s\n", Megabytes,
                SaveSeconds, Megabytes / RawWriteSeconds(Path, std::int64_t(Megabytes * 1e6)));

    std::printf("append_ns_per_line: %.2f\n", PaneNs);
    std::printf("bytes_per_line: %.2f\n", BytesPerLine);
    std::printf("baseline_ratio: %.0f\n", PlainNs / PaneNs);
    std::printf("rtf_save_mb_per_s: %.0f\n", Megabytes / SaveSeconds);
    return 0;
}
