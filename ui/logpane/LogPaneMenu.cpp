// The pane's right-click menu.

#include "ui/logpane/LogPane.h"

#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>

#include <memory>

// Builds a menu whose two actions call back into the pane, and shows it at the pointer. Items are
// enabled from the selection and content of that moment, so each right click builds a new menu.
QMenu* TLogPane::CreateContextMenu() {
    auto* Menu = new QMenu(this);
    QAction* CopyAction = Menu->addAction(QStringLiteral("Копировать"), this, [this] { Copy(); });
    // Shown beside the item; the pane takes the keys itself.
    CopyAction->setShortcut(QKeySequence::Copy);
    CopyAction->setEnabled(!Selection().IsEmpty());
    QAction* SelectAllAction =
        Menu->addAction(QStringLiteral("Выделить всё"), this, [this] { SelectAll(); });
    SelectAllAction->setShortcut(QKeySequence::SelectAll);
    SelectAllAction->setEnabled(Document.End() != TTextPosition{});
    return Menu;
}

void TLogPane::contextMenuEvent(QContextMenuEvent* Event) {
    // exec returns once the menu closes, so the menu outlives its use.
    const std::unique_ptr<QMenu> Menu(CreateContextMenu());
    Menu->exec(Event->globalPos());
}
