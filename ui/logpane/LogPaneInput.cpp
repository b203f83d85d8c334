// Keyboard, mouse and focus handling of the log pane.
#include "ui/logpane/LogPane.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTextLayout>

namespace {

// Turns key, mouse, input method and focus events into caret moves and edits. A key first reaches
// event(), which claims editing keys ahead of shortcuts, then keyPressEvent, which tries clipboard
// commands, the key table and last typed text. Handlers work out a target position and hand it to
// MoveCaret, whose second argument tells whether the anchor stays, so that a selection grows.
// Dragging links the mouse handlers: a left press sets it, moves need it, and release or loss of
// focus clears it.
bool IsWordCharacter(QChar C) {
    return C.isLetterOrNumber() || C == u'_';
}

// Ctrl and Alt must be both held or both up. One unprintable character other than a tab refuses
// the whole text, so the carriage return of Return is not typing and is left to the key table.
bool IsTypedText(const QKeyEvent* Event) {
    const QString Text = Event->text();
    // Tab moves the focus on, as in the window's other fields.
    if (Text.isEmpty() || Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab)
        return false;
    const auto Modifiers = Event->modifiers();
    // Ctrl+Alt is how some layouts type AltGr characters; Ctrl alone is a
    // command, and Alt alone a menu's underlined letter.
    if (bool(Modifiers & Qt::ControlModifier) != bool(Modifiers & Qt::AltModifier))
        return false;
    for (QChar C : Text)
        if (!C.isPrint() && C != u'\t')
            return false;
    return true;
}

// Delete and the document start and end sequences have no branch in HandleShortcut; claiming them
// here lets the key press arrive, and HandleKey then serves the Delete, Home and End keys.
bool IsEditCommand(const QKeyEvent* Event) {
    return Event->matches(QKeySequence::Copy) || Event->matches(QKeySequence::Cut) ||
           Event->matches(QKeySequence::Paste) || Event->matches(QKeySequence::SelectAll) ||
           Event->matches(QKeySequence::Delete) ||
           Event->matches(QKeySequence::MoveToStartOfDocument) ||
           Event->matches(QKeySequence::MoveToEndOfDocument) ||
           Event->matches(QKeySequence::SelectStartOfDocument) ||
           Event->matches(QKeySequence::SelectEndOfDocument);
}

} // namespace

bool TLogPane::event(QEvent* Event) {
    // Qt sends ShortcutOverride before it matches shortcuts. Accepting it makes the key arrive as
    // an ordinary key press instead of firing a window shortcut; nothing is edited yet.
    if (Event->type() == QEvent::ShortcutOverride) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if (IsEditCommand(Key) || IsTypedText(Key)) {
            Event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(Event);
}

// Going left skips separators, then the word; going right skips the rest of the word, then
// separators. In "foo  bar" the stops are 8, 5, 0 leftwards and 0, 5, 8 rightwards. At a
// paragraph's edge the step only crosses to the neighbour, and at the content's edge From comes
// back unchanged.
TTextPosition TLogPane::WordStep(TTextPosition From, int Direction) {
    const QString& Text = Document.Paragraph(From.Paragraph).Text;
    int Column = From.Column;
    if (Direction < 0) {
        if (Column == 0)
            return From.Paragraph > 0 ? TTextPosition{From.Paragraph - 1,
                                                      Document.ParagraphLength(From.Paragraph - 1)}
                                      : From;
        while (Column > 0 && !IsWordCharacter(Text[Column - 1]))
            --Column;
        while (Column > 0 && IsWordCharacter(Text[Column - 1]))
            --Column;
    } else {
        if (Column == Text.size())
            return From.Paragraph + 1 < Document.ParagraphCount()
                       ? TTextPosition{From.Paragraph + 1, 0}
                       : From;
        while (Column < Text.size() && IsWordCharacter(Text[Column]))
            ++Column;
        while (Column < Text.size() && !IsWordCharacter(Text[Column]))
            ++Column;
    }
    return {From.Paragraph, Column};
}

bool TLogPane::HandleShortcut(QKeyEvent* Event) {
    if (Event->matches(QKeySequence::SelectAll))
        SelectAll();
    else if (Event->matches(QKeySequence::Copy))
        Copy();
    else if (Event->matches(QKeySequence::Cut))
        Cut();
    else if (Event->matches(QKeySequence::Paste))
        Paste();
    else
        return false;
    return true;
}

// Matches on the key alone and leaves Shift and Ctrl to the action. The signature in TAction also
// picks the PageDown that takes modifiers over the public one without arguments, which leaves the
// caret alone.
bool TLogPane::HandleKey(QKeyEvent* Event) {
    using TAction = void (TLogPane::*)(TModifiers);
    struct TBinding {
        int Key;
        TAction Action;
    };
    static constexpr TBinding Bindings[] = {
        {Qt::Key_Left, &TLogPane::StepLeft},
        {Qt::Key_Right, &TLogPane::StepRight},
        {Qt::Key_Up, &TLogPane::RowUp},
        {Qt::Key_Down, &TLogPane::RowDown},
        {Qt::Key_PageUp, &TLogPane::PageUp},
        {Qt::Key_PageDown, &TLogPane::PageDown},
        {Qt::Key_Home, &TLogPane::GoHome},
        {Qt::Key_End, &TLogPane::GoEnd},
        {Qt::Key_Return, &TLogPane::BreakLine},
        {Qt::Key_Enter, &TLogPane::BreakLine},
        {Qt::Key_Backspace, &TLogPane::EraseBackward},
        {Qt::Key_Delete, &TLogPane::EraseForwardOrCut},
        {Qt::Key_Insert, &TLogPane::PasteOrCopy},
    };
    const TModifiers Held{bool(Event->modifiers() & Qt::ShiftModifier),
                          bool(Event->modifiers() & Qt::ControlModifier)};
    for (const TBinding& Binding : Bindings)
        if (Binding.Key == Event->key()) {
            (this->*Binding.Action)(Held);
            return true;
        }
    return false;
}

// Without modifiers, a selection only collapses to its start; Ctrl steps by word even then. The
// layout supplies the previous cursor position, so a surrogate pair or a letter with combining
// marks is crossed in one step.
void TLogPane::StepLeft(TModifiers Held) {
    const TTextRange Selected = Selection();
    if (!Held.Shift && !Selected.IsEmpty() && !Held.Control)
        MoveCaret(Selected.Start, false);
    else if (Held.Control)
        MoveCaret(WordStep(Caret, -1), Held.Shift);
    else if (Caret.Column > 0)
        MoveCaret({Caret.Paragraph,
                   LayoutOfParagraph(Caret.Paragraph).previousCursorPosition(Caret.Column)},
                  Held.Shift);
    else if (Caret.Paragraph > 0)
        MoveCaret({Caret.Paragraph - 1, Document.ParagraphLength(Caret.Paragraph - 1)}, Held.Shift);
    else
        MoveCaret(Caret, Held.Shift);
}

// Mirrors StepLeft: a selection collapses to its end, and the end of a paragraph leads to column 0
// of the next.
void TLogPane::StepRight(TModifiers Held) {
    const TTextRange Selected = Selection();
    const QTextLayout& Layout = LayoutOfParagraph(Caret.Paragraph);
    if (!Held.Shift && !Selected.IsEmpty() && !Held.Control)
        MoveCaret(Selected.End, false);
    else if (Held.Control)
        MoveCaret(WordStep(Caret, 1), Held.Shift);
    else if (Caret.Column < Layout.text().size())
        MoveCaret({Caret.Paragraph, Layout.nextCursorPosition(Caret.Column)}, Held.Shift);
    else if (Caret.Paragraph + 1 < Document.ParagraphCount())
        MoveCaret({Caret.Paragraph + 1, 0}, Held.Shift);
    else
        MoveCaret(Caret, Held.Shift);
}

void TLogPane::RowUp(TModifiers Held) {
    MoveCaretByRows(-1, Held.Shift);
}

void TLogPane::RowDown(TModifiers Held) {
    MoveCaretByRows(1, Held.Shift);
}

// View and caret move by the same number of rows, so the caret tends to keep its height in the
// window. TopRow can pass 0 here, as in 5 - 20 = -15, hence the clamp before the caret moves.
void TLogPane::PageUp(TModifiers Held) {
    TopRow -= PageRows();
    ClampTopRow();
    MoveCaretByRows(-PageRows(), Held.Shift);
}

void TLogPane::PageDown(TModifiers Held) {
    TopRow += PageRows();
    ClampTopRow();
    MoveCaretByRows(PageRows(), Held.Shift);
}

// Home goes to the start of the visual row, not of the paragraph; column 0 serves where the layout
// has no row for the caret.
void TLogPane::GoHome(TModifiers Held) {
    const QTextLine Row = LayoutOfParagraph(Caret.Paragraph).lineForTextPosition(Caret.Column);
    if (Held.Control || !Row.isValid())
        MoveCaret(Held.Control ? TTextPosition{} : TTextPosition{Caret.Paragraph, 0}, Held.Shift);
    else
        MoveCaret({Caret.Paragraph, Row.textStart()}, Held.Shift);
}

// On a wrapped row that starts at 80 and holds 80 characters, End stops at 159, because 160
// already belongs to the next row. The last row has no such clash and uses the full paragraph
// length.
void TLogPane::GoEnd(TModifiers Held) {
    const QTextLayout& Layout = LayoutOfParagraph(Caret.Paragraph);
    const QTextLine Row = Layout.lineForTextPosition(Caret.Column);
    if (Held.Control) {
        MoveCaret(Document.End(), Held.Shift);
    } else if (!Row.isValid() || Row.lineNumber() == Layout.lineCount() - 1) {
        MoveCaret({Caret.Paragraph, Document.ParagraphLength(Caret.Paragraph)}, Held.Shift);
    } else {
        // The end of a wrapped row is the start of the next one; stop
        // before its last character so the caret stays on this row.
        MoveCaret({Caret.Paragraph, Row.textStart() + Row.textLength() - 1}, Held.Shift);
    }
}

void TLogPane::BreakLine(TModifiers) {
    ReplaceSelection(QStringLiteral("\n"));
}

void TLogPane::EraseBackward(TModifiers) {
    DeleteBackward();
}

void TLogPane::EraseForwardOrCut(TModifiers Held) {
    if (Held.Shift)
        Cut();
    else
        DeleteForward();
}

// Shift wins when both are held. Insert alone does nothing, yet HandleKey still reports it as
// handled.
void TLogPane::PasteOrCopy(TModifiers Held) {
    if (Held.Shift)
        Paste();
    else if (Held.Control)
        Copy();
}

void TLogPane::keyPressEvent(QKeyEvent* Event) {
    if (HandleShortcut(Event) || HandleKey(Event)) {
        Event->accept();
        return;
    }
    if (!IsTypedText(Event)) {
        QAbstractScrollArea::keyPressEvent(Event);
        return;
    }
    ReplaceSelection(Event->text());
    Event->accept();
}

void TLogPane::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(Event);
        return;
    }
    Dragging = true;
    MoveCaret(PositionAtPoint(Event->position().toPoint()), Event->modifiers() & Qt::ShiftModifier);
}

void TLogPane::mouseMoveEvent(QMouseEvent* Event) {
    if (!(Event->buttons() & Qt::LeftButton) || !Dragging)
        return;
    MoveCaret(PositionAtPoint(Event->position().toPoint()), true);
}

void TLogPane::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton)
        Dragging = false;
    Event->accept();
}

// In "run step_2 ok" a double click at column 6 gives From 4 and To 10. The first MoveCaret drops
// the anchor at From and the second keeps it there, so their order makes the selection. Between
// two separators both ends coincide and nothing is selected.
void TLogPane::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton)
        return;
    const TTextPosition At = PositionAtPoint(Event->position().toPoint());
    const QString& Text = Document.Paragraph(At.Paragraph).Text;
    int From = At.Column;
    int To = At.Column;
    while (From > 0 && IsWordCharacter(Text[From - 1]))
        --From;
    while (To < Text.size() && IsWordCharacter(Text[To]))
        ++To;
    MoveCaret({At.Paragraph, From}, false);
    MoveCaret({At.Paragraph, To}, true);
}

// Only committed text enters the document; an event with just a composition in progress leaves
// content and selection alone.
void TLogPane::inputMethodEvent(QInputMethodEvent* Event) {
    if (!Event->commitString().isEmpty())
        ReplaceSelection(Event->commitString());
    Event->accept();
}

void TLogPane::focusInEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusInEvent(Event);
    RestartBlink();
}

void TLogPane::focusOutEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusOutEvent(Event);
    BlinkTimer.stop();
    CaretShown = false;
    // The button's release may go to another window, so the drag ends here rather than resuming on
    // return.
    Dragging = false;
    viewport()->update();
}
