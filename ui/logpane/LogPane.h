#pragma once

#include "base/Colour.h"
#include "logfile/document/LogDocument.h"
#include "logfile/document/TextPosition.h"
#include "run/RunSteps.h"
#include "ui/logpane/LineLayouts.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

class QMenu;

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// The program's coloured log: a rich-text pane that holds tens of millions of
// lines cheaply, shows only what is visible, and saves itself as RTF.
//
// The content lives in a TLogDocument; this class is its view and editor. It
// scrolls in visual rows (wrapped lines take several) and paints only the
// rows in sight. Appends and PageDown only change numbers; the screen catches
// up at most every RefreshMs, so a run logging a line per attempt is not
// held up by painting.
class TLogPane : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TLogPane(QWidget* Parent = nullptr);
    ~TLogPane() override;

    // Sets the insertion colour, then adds Text (UTF-8) as a new last line in
    // it. Where the content does not end in a line break, the break goes
    // before the text instead. The caret ends at the end of the content.
    void AppendLine(std::string_view Text, TColour Colour) {
        Insertion = Colour;
        AppendLine(Text);
    }
    // The same in the current insertion colour (white at start).
    void AppendLine(std::string_view Text) {
        Document.AppendLine(Text, Insertion);
        Caret = Anchor = Document.End();
        ScheduleRefresh();
    }

    // The lines of a run's steps with their page downs, the same as
    // AppendLine of each step's text in its colour and PageDown where the
    // step pages down, one call after the other; done in one pass over the
    // block, and the view brought up to date once.
    void AppendSteps(const TRunSteps& Steps, std::span<const TStepCode> Codes);

    // Text's bytes never change while the pane lives (a string literal, say),
    // so appending it again is known by its address alone.
    void TrustConstantText(std::string_view Text) { Document.TrustConstantText(Text); }

    // Scrolls the view one visible page down; never moves the caret.
    void PageDown() {
        TopRow = std::min(TopRow + PageRows(), MaxTopRow());
        ScheduleRefresh();
    }

    // Replaces the content by the file's: RTF as rich text, anything else as
    // plain text, read in pieces so that only the pane keeps what it shows.
    // Progress gets (bytes read, bytes in all) after each piece. Throws
    // EFileError("Cannot open file \"<path>\". <reason>"): where the file
    // cannot be opened the pane is unchanged; where a read fails halfway the
    // pane is left empty.
    using TLoadProgress = std::function<void(std::int64_t Done, std::int64_t Total)>;
    void LoadFile(const QString& Path, const TLoadProgress& Progress = {});

    // Writes the whole content as one RTF document, replacing Path only when
    // the whole document was written (or, where the folder takes no new
    // file, writing an existing file in place), and only when the disk has
    // room for it. Progress gets (lines written, lines in all) now and then
    // and may answer false to stop the save: SaveAsRtf then returns false
    // and Path is as it was. Throws EFileError with "Cannot create file
    // \"<path>\". <reason>", "Failed to Save Stream" or, for a disk too full,
    // a message in Russian; the pane is unchanged.
    using TSaveProgress = std::function<bool(std::int64_t Done, std::int64_t Total)>;
    bool SaveAsRtf(const QString& Path, const TSaveProgress& Progress = {});
    // Whether a save to Path can be stopped without harm to a file there.
    static bool CanStopSaving(const QString& Path);

    // Inspection, for the window's tests and the tools. Lines do not count
    // the empty place after a final line break.
    std::int64_t LineCount() const;
    QString LineText(std::int64_t Line) const;
    TColour InsertionColour() const;

    const TLogDocument& Content() const { return Document; }
    TTextPosition CaretPosition() const { return Caret; }
    TTextRange Selection() const { return RangeBetween(Anchor, Caret); }
    QString SelectedText() const;
    // The first visual row in view, and how many rows a page holds.
    std::int64_t FirstVisibleRow() const { return TopRow; }
    std::int64_t PageRows() const { return PageRowCount; }
    std::int64_t RowCount() const { return Document.RowCount(); }

    void SelectAll();
    // Copy refuses (false) a selection longer than MaxClipboardUnits, and
    // Cut then removes nothing: text that could not be copied is not lost.
    bool Copy() const;
    void Cut();
    void Paste();
    // Types Text at the caret in the insertion colour, over the selection.
    void InsertText(const QString& Text);
    // The menu of a right click, "Копировать" and "Выделить всё", for the
    // caller to show and then delete.
    QMenu* CreateContextMenu();

    static constexpr int RefreshMs = 16;
    static constexpr std::int64_t MaxClipboardUnits = std::int64_t(1) << 26;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    bool event(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    struct TCaretPlace {
        std::int64_t Row; // visual row over the whole content
        qreal X;
    };

    void ScheduleRefresh() {
        if (!RefreshTimer.isActive())
            RefreshTimer.start(RefreshMs, this);
    }
    void Refresh();
    std::int64_t MaxTopRow() const {
        return std::max<std::int64_t>(Document.RowCount() - PageRowCount, 0);
    }
    // Where PageDown() after each step that pages down leaves the top,
    // from RowsBefore rows before the steps.
    std::int64_t TopAfterPageDowns(const TRunSteps& Steps, const TLogDocument::TStepShapes& Shapes,
                                   std::span<const TStepCode> Codes, std::int64_t RowsBefore) const;
    void UpdatePageRows();
    void ClampTopRow();
    void SyncScrollBar();
    void ApplyFont();
    void Relayout();

    const QTextLayout& LayoutOfParagraph(std::int64_t Paragraph);
    TCaretPlace PlaceOf(TTextPosition Position);
    TTextPosition PositionAtRow(std::int64_t Row, qreal X);
    TTextPosition PositionAtPoint(QPoint Point);
    void MoveCaret(TTextPosition To, bool KeepAnchor, bool KeepGoalX = false);
    void MoveCaretByRows(std::int64_t Rows, bool KeepAnchor);
    void ScrollToCaret();
    void ReplaceSelection(const QString& Text);
    void DeleteBackward();
    void DeleteForward();
    bool HandleShortcut(QKeyEvent* Event);
    // A key of the pane's own, with the modifiers it came with; false for a
    // key the pane leaves to others.
    bool HandleKey(QKeyEvent* Event);
    struct TModifiers {
        bool Shift = false;
        bool Control = false;
    };
    void StepLeft(TModifiers Held);
    void StepRight(TModifiers Held);
    void RowUp(TModifiers Held);
    void RowDown(TModifiers Held);
    void PageUp(TModifiers Held);
    void PageDown(TModifiers Held);
    void GoHome(TModifiers Held);
    void GoEnd(TModifiers Held);
    void BreakLine(TModifiers Held);
    void EraseBackward(TModifiers Held);
    void EraseForwardOrCut(TModifiers Held);
    void PasteOrCopy(TModifiers Held);
    TTextPosition WordStep(TTextPosition From, int Direction);
    void RestartBlink();
    void AfterEdit();

    TLineLayouts Layouts;
    TLogDocument Document{&Layouts};
    TColour Insertion = clWhite;
    TTextPosition Caret;
    TTextPosition Anchor;
    qreal GoalX = -1; // the x kept over up and down moves
    std::int64_t TopRow = 0;
    std::int64_t PageRowCount =
        1;                     // whole rows the viewport shows; kept by resizes and font changes
    std::int64_t BarScale = 1; // rows per scroll bar step, above 1 only past int range
    bool Syncing = false;
    bool CaretShown = false;
    bool Dragging = false;
    QBasicTimer RefreshTimer;
    QBasicTimer BlinkTimer;
};
