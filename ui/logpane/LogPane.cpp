/*
 * Shows a log as wrapped, coloured text in a scroll area and lets the user select, edit, load and
 * save it. Document holds the text and Layouts the wrapped layouts; scrolling, painting and
 * vertical caret moves count in visual rows, with TopRow the first one shown. Edits change
 * Document first and then end in AfterEdit, which drops the selection and brings the caret into
 * view. A new font or width goes through Relayout, which measures the rows again and keeps the
 * same paragraph at the top.
 */
#include "ui/logpane/LogPane.h"

#include "base/Errors.h"
#include "logfile/read/FileByteSource.h"
#include "logfile/read/LogFileReader.h"
#include "logfile/write/RtfWriter.h"
#include "ui/look/QtColour.h"
#include "ui/look/StandInFont.h"
#include "ui/look/WindowLook.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

constexpr int TextMargin = 2;
constexpr int CaretWidth = 1;
constexpr int FontPixels = 11;
constexpr int FontHalfPoints = 16; // 11 pixels at 96 dots per inch: 8 points
const char* const FontName = "MS Sans Serif";
// The scroll bar counts in int; past this many rows each step is several.
constexpr std::int64_t MaxBarSteps = std::int64_t(1) << 30;

QFont PaneFont() {
    QFont Font = FontOrStandIn(FontName, FontPixels);
    Font.setBold(true);
    return Font;
}

} // namespace

TLogPane::TLogPane(QWidget* Parent) : QAbstractScrollArea(Parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    QPalette Colours = palette();
    Colours.setColor(QPalette::Base, QColorOf(clWindowBackground));
    Colours.setColor(QPalette::Text, QColorOf(clWhite));
    setPalette(Colours);
    KeepDesktopColours(verticalScrollBar());
    // paintEvent fills the whole viewport itself, so a background drawn by Qt beforehand would be
    // wasted.
    viewport()->setAutoFillBackground(false);
    setFont(PaneFont());
    // Called outright, so that the layouts have a font and a row height whatever change events
    // setFont brings about.
    ApplyFont();
}

TLogPane::~TLogPane() = default;

std::int64_t TLogPane::LineCount() const {
    return Document.LineCount();
}

QString TLogPane::LineText(std::int64_t Line) const {
    if (Line < 0 || Line >= Document.LineCount())
        return {};
    return Document.Paragraph(Line).Text;
}

TColour TLogPane::InsertionColour() const {
    return Insertion;
}

void TLogPane::UpdatePageRows() {
    // Counts whole rows only, so 100 pixels at 13 a row make 7, and at least 1, so that a very low
    // pane still pages and scrolls.
    PageRowCount = std::max<std::int64_t>(viewport()->height() / Layouts.RowHeight(), 1);
}

void TLogPane::ClampTopRow() {
    TopRow = std::clamp<std::int64_t>(TopRow, 0, MaxTopRow());
}

void TLogPane::SyncScrollBar() {
    const std::int64_t Max = MaxTopRow();
    // Keeps the bar's range within int: for Max = 1,073,741,824 the scale is 2 and the bar runs to
    // 536,870,912.
    BarScale = Max / MaxBarSteps + 1;
    // Setting the range or the value can call scrollContentsBy, which would take the bar's rounded
    // value for a scroll by the user; the flag makes it return at once.
    Syncing = true;
    QScrollBar* Bar = verticalScrollBar();
    Bar->setRange(0, int(Max / BarScale));
    Bar->setPageStep(int(std::max<std::int64_t>(PageRows() / BarScale, 1)));
    Bar->setSingleStep(1);
    Bar->setValue(int(TopRow / BarScale));
    Syncing = false;
}

void TLogPane::Refresh() {
    // Refreshing now makes a refresh still waiting on the timer needless.
    RefreshTimer.stop();
    SyncScrollBar();
    viewport()->update();
}

void TLogPane::ApplyFont() {
    Layouts.SetFont(font());
    Relayout();
}

void TLogPane::Relayout() {
    UpdatePageRows();
    // Looked up before the new width is set and measured, while TopRow still counts rows of the
    // old wrapping. Afterwards the view starts at this paragraph's first row, wherever that now
    // lies.
    const std::int64_t TopParagraph = Document.ParagraphAtRow(TopRow).Line;
    Layouts.SetWrapWidth(viewport()->width() - 2 * TextMargin);
    Document.Remeasure();
    TopRow = Document.FirstRowOf(TopParagraph);
    ClampTopRow();
    // A changed range can show or hide the bar, which alters the viewport's width and comes back
    // through resizeEvent.
    SyncScrollBar();
    viewport()->update();
}

// ---- Files

void TLogPane::LoadFile(const QString& Path, const TLoadProgress& Progress) {
    TFileByteSource File(Path);
    const std::int64_t Total = File.Size();
    const TReadProgress Reported = [&](std::int64_t Done) {
        // Keeps the report within Total, should more bytes be read than the file had when its size
        // was taken.
        if (Progress)
            Progress(std::min(Done, Total), Total);
    };
    // Straight into the document: a file of nothing but line breaks would
    // otherwise make tens of bytes per line before the store keeps one.
    // A read that fails halfway leaves the pane empty.
    struct TViewToStart {
        TLogPane& Pane;
        // Runs when LoadFile is left, by return or by exception, so that caret, anchor and TopRow
        // do not point into the text that was replaced.
        ~TViewToStart() {
            Pane.Caret = Pane.Anchor = {};
            Pane.GoalX = -1;
            Pane.TopRow = 0;
            Pane.Refresh();
        }
    } ViewToStart{*this};
    Document.Load([&](TLineSink& Sink) { return ReadLog(File, clWhite, Sink, Reported); }, clWhite);
}

bool TLogPane::SaveAsRtf(const QString& Path, const TSaveProgress& Progress) {
    TRtfWriter Writer(Document, {QString::fromLatin1(FontName), FontHalfPoints, font().bold()});
    return Writer.SaveAs(Path, Progress);
}

bool TLogPane::CanStopSaving(const QString& Path) {
    return TRtfWriter::CanStopSaving(Path);
}

// ---- Painting

const QTextLayout& TLogPane::LayoutOfParagraph(std::int64_t Paragraph) {
    // The paragraph after the last line has no line in the store and so no shape; it is laid out
    // under NoShape. The reference returned is good only until the next call, which may empty the
    // full cache, so callers finish with one layout before asking for another.
    if (Paragraph >= Document.LineCount())
        return Layouts.LayoutOf(NoShape, Document.Paragraph(Paragraph));
    const TShapeId Id = Document.ShapeOfLine(Paragraph);
    return Layouts.LayoutOf(Id, Document.Shapes()[Id].Content);
}

void TLogPane::paintEvent(QPaintEvent*) {
    QPainter Painter(viewport());
    Painter.fillRect(viewport()->rect(), QColorOf(clWindowBackground));
    Painter.setPen(QColorOf(clWhite));
    const int RowHeight = Layouts.RowHeight();
    const int Height = viewport()->height();
    const TTextRange Selected = Selection();
    QTextCharFormat SelectedLook;
    SelectedLook.setBackground(palette().brush(QPalette::Highlight));
    SelectedLook.setForeground(palette().brush(QPalette::HighlightedText));

    const auto Top = Document.ParagraphAtRow(TopRow);
    // The top paragraph may begin above the viewport: with its row 2 at the top and rows of 13
    // pixels, drawing starts at -26. The loop then lays out only paragraphs down to the lower
    // edge.
    qreal Y = -qreal(Top.RowInLine) * RowHeight;
    QList<QTextLayout::FormatRange> Selections;
    for (std::int64_t P = Top.Line; P < Document.ParagraphCount() && Y < Height; ++P) {
        const QTextLayout& Layout = LayoutOfParagraph(P);
        const QPointF Origin(TextMargin, Y);
        Selections.clear();
        // As in the platform's edit panes, the selection shows only with the focus.
        if (hasFocus() && !Selected.IsEmpty() && P >= Selected.Start.Paragraph &&
            P <= Selected.End.Paragraph) {
            // A selection from column 5 of paragraph 2 to column 3 of paragraph 4 marks paragraph
            // 2 from column 5 on, all of paragraph 3, and columns 0 to 3 of paragraph 4.
            const int From = P == Selected.Start.Paragraph ? Selected.Start.Column : 0;
            const int To =
                P == Selected.End.Paragraph ? Selected.End.Column : int(Layout.text().size());
            if (To > From)
                Selections.push_back({From, To - From, SelectedLook});
        }
        Layout.draw(&Painter, Origin, Selections);
        if (CaretShown && hasFocus() && P == Caret.Paragraph)
            Layout.drawCursor(&Painter, Origin, Caret.Column, CaretWidth);
        Y += qreal(std::max(Layout.lineCount(), 1)) * RowHeight;
    }
}

void TLogPane::resizeEvent(QResizeEvent* Event) {
    QAbstractScrollArea::resizeEvent(Event);
    UpdatePageRows();
    // A change of height alone moves no line breaks, so the costly measuring is done only when the
    // wrap width changes.
    if (viewport()->width() - 2 * TextMargin != Layouts.WrapWidth())
        Relayout();
    else
        Refresh();
}

void TLogPane::scrollContentsBy(int, int) {
    if (Syncing)
        return;
    const std::int64_t FromBar = std::int64_t(verticalScrollBar()->value()) * BarScale;
    // TopRow is finer than the bar when a step is several rows, so it is kept while the bar stands
    // on its step. At scale 3, row 100 is step 33, and taking the bar's value would pull it back
    // to 99.
    if (FromBar / BarScale != TopRow / BarScale)
        TopRow = FromBar;
    ClampTopRow();
    viewport()->update();
}

void TLogPane::changeEvent(QEvent* Event) {
    QAbstractScrollArea::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        ApplyFont();
}

void TLogPane::timerEvent(QTimerEvent* Event) {
    if (Event->timerId() == RefreshTimer.timerId()) {
        Refresh();
    } else if (Event->timerId() == BlinkTimer.timerId()) {
        CaretShown = !CaretShown;
        viewport()->update();
    } else {
        QAbstractScrollArea::timerEvent(Event);
    }
}

// ---- Caret and selection

TLogPane::TCaretPlace TLogPane::PlaceOf(TTextPosition Position) {
    const QTextLayout& Layout = LayoutOfParagraph(Position.Paragraph);
    const QTextLine Line = Layout.lineForTextPosition(Position.Column);
    const std::int64_t First = Document.FirstRowOf(Position.Paragraph);
    if (!Line.isValid())
        return {First, 0};
    return {First + Line.lineNumber(), Line.cursorToX(Position.Column)};
}

TTextPosition TLogPane::PositionAtRow(std::int64_t Row, qreal X) {
    // Rows outside the text go to the first or last one; the inner max keeps the upper bound at 0
    // or more, as clamp requires.
    Row = std::clamp<std::int64_t>(Row, 0, std::max<std::int64_t>(Document.RowCount() - 1, 0));
    const auto Place = Document.ParagraphAtRow(Row);
    const QTextLayout& Layout = LayoutOfParagraph(Place.Line);
    const QTextLine Line = Layout.lineAt(std::min(Place.RowInLine, Layout.lineCount() - 1));
    if (!Line.isValid())
        return {Place.Line, 0};
    int Column = Line.xToCursor(X);
    // A click past the end of a wrapped row stays on that row.
    const int RowEnd = Line.textStart() + Line.textLength();
    // The column at a wrapped row's end is also the first of the next row, where the caret would
    // be drawn. For a row with columns 10 to 14, a result of 15 becomes 14; the last row has no
    // next one and keeps its end.
    if (Line.lineNumber() < Layout.lineCount() - 1 && Column >= RowEnd)
        Column = std::max(RowEnd - 1, Line.textStart());
    return {Place.Line, Column};
}

TTextPosition TLogPane::PositionAtPoint(QPoint Point) {
    // Division rounds towards zero, so a point just above the viewport would count as row 0; -1
    // gives the row above instead, which lets a drag move upwards.
    const std::int64_t Row = TopRow + (Point.y() < 0 ? -1 : Point.y() / Layouts.RowHeight());
    return PositionAtRow(Row, Point.x() - TextMargin);
}

void TLogPane::RestartBlink() {
    CaretShown = true;
    const int Flash = QApplication::cursorFlashTime();
    // The flash time covers the caret shown and hidden, so each state gets half: 1000 ms toggles
    // it every 500.
    if (Flash > 0 && hasFocus())
        BlinkTimer.start(Flash / 2, this);
    viewport()->update();
}

void TLogPane::ScrollToCaret() {
    const std::int64_t Row = PlaceOf(Caret).Row;
    // Scrolls no further than needed: a caret below the page lands on its last row. With 20 rows
    // to a page and the caret on row 50, TopRow becomes 31.
    if (Row < TopRow)
        TopRow = Row;
    else if (Row >= TopRow + PageRows())
        TopRow = Row - PageRows() + 1;
    ClampTopRow();
    SyncScrollBar();
}

void TLogPane::MoveCaret(TTextPosition To, bool KeepAnchor, bool KeepGoalX) {
    Caret = Document.Clamp(To);
    // With the anchor left behind, the text between it and the caret is selected; otherwise the
    // two meet and the selection is empty.
    if (!KeepAnchor)
        Anchor = Caret;
    if (!KeepGoalX)
        GoalX = -1;
    ScrollToCaret();
    RestartBlink();
}

void TLogPane::MoveCaretByRows(std::int64_t Rows, bool KeepAnchor) {
    const TCaretPlace Place = PlaceOf(Caret);
    // The x of the first vertical move is kept for those that follow, so that passing a short row
    // does not pull the caret left for good. A negative GoalX means none is set; a MoveCaret
    // without KeepGoalX clears it.
    if (GoalX < 0)
        GoalX = Place.X;
    const std::int64_t Target = Place.Row + Rows;
    // A move past either end goes to the very start or end of the text, not just to the first or
    // last row.
    if (Target < 0) {
        MoveCaret({0, 0}, KeepAnchor, true);
        return;
    }
    if (Target >= Document.RowCount()) {
        MoveCaret(Document.End(), KeepAnchor, true);
        return;
    }
    MoveCaret(PositionAtRow(Target, GoalX), KeepAnchor, true);
}

QString TLogPane::SelectedText() const {
    return Document.TextOf(Selection());
}

void TLogPane::SelectAll() {
    // Sets both ends directly instead of through MoveCaret, so the view stays where it is.
    Anchor = {};
    Caret = Document.End();
    RestartBlink();
}

bool TLogPane::Copy() const {
    const TTextRange Selected = Selection();
    if (Selected.IsEmpty())
        return true;
    // The length is checked before the text is built, so that an oversized selection is never
    // turned into one huge string.
    if (Document.LengthOf(Selected, MaxClipboardUnits) > MaxClipboardUnits) {
        QApplication::beep();
        return false;
    }
    QGuiApplication::clipboard()->setText(Document.TextOf(Selected));
    return true;
}

void TLogPane::Cut() {
    // Copy refuses a selection that is too long, and the text then stays, since it would be lost
    // without being on the clipboard.
    if (Copy())
        ReplaceSelection({});
}

void TLogPane::Paste() {
    QString Text = QGuiApplication::clipboard()->text();
    // The pairs go first; replacing "\r" first would turn each "\r\n" into two breaks. If nothing
    // is left after the control characters are removed, the selection stays as it was.
    Text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Text.removeIf([](QChar C) { return C.unicode() < 0x20 && C != u'\n' && C != u'\t'; });
    if (!Text.isEmpty())
        ReplaceSelection(Text);
}

void TLogPane::InsertText(const QString& Text) {
    ReplaceSelection(Text);
}

// ---- Editing

void TLogPane::AfterEdit() {
    Anchor = Caret;
    GoalX = -1;
    // Done before ScrollToCaret: when the text has shrunk, the view is first brought back to its
    // end, and only then moved if the caret is still outside it.
    ClampTopRow();
    ScrollToCaret();
    RestartBlink();
}

void TLogPane::ReplaceSelection(const QString& Text) {
    // Taken before the removal, which leaves everything ahead of Start in place, so Start is still
    // the right spot to insert at.
    const TTextRange Selected = Selection();
    Document.Remove(Selected);
    Caret = Text.isEmpty() ? Document.Clamp(Selected.Start)
                           : Document.Insert(Selected.Start, Text, Insertion);
    AfterEdit();
}

void TLogPane::DeleteBackward() {
    if (!Selection().IsEmpty()) {
        ReplaceSelection({});
        return;
    }
    TTextPosition From = Caret;
    if (From.Column > 0) {
        const QString& Text = Document.Paragraph(From.Paragraph).Text;
        // A character outside the basic plane takes two units, and removing one would leave half
        // of it. With such a pair at columns 3 and 4 and the caret at 5, the deletion starts at 3.
        From.Column -= From.Column >= 2 && Text[From.Column - 1].isLowSurrogate() &&
                               Text[From.Column - 2].isHighSurrogate()
                           ? 2
                           : 1;
    } else if (From.Paragraph > 0) {
        // At the start of a paragraph the range covers only the break before it, so the two
        // paragraphs join.
        From = {From.Paragraph - 1, Document.ParagraphLength(From.Paragraph - 1)};
    } else {
        return;
    }
    Document.Remove({From, Caret});
    Caret = Document.Clamp(From);
    AfterEdit();
}

void TLogPane::DeleteForward() {
    if (!Selection().IsEmpty()) {
        ReplaceSelection({});
        return;
    }
    TTextPosition To = Caret;
    const QString& Text = Document.Paragraph(To.Paragraph).Text;
    if (To.Column < Text.size()) {
        // The mirror of DeleteBackward: with a pair at columns 3 and 4 and the caret at 3, the
        // deletion ends at 5.
        To.Column += To.Column + 1 < Text.size() && Text[To.Column].isHighSurrogate() &&
                             Text[To.Column + 1].isLowSurrogate()
                         ? 2
                         : 1;
    } else if (To.Paragraph + 1 < Document.ParagraphCount()) {
        To = {To.Paragraph + 1, 0};
    } else {
        return;
    }
    // Only text after the caret goes, so the caret keeps its position.
    Document.Remove({Caret, To});
    AfterEdit();
}
