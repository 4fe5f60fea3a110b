// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "windows/query_box.h"

#include "widgets/steady_cursor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

QueryBox::QueryBox(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(LongestQuery);
    StopBlinkingWhenLong(this);
}

void QueryBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) && PasteCut(QClipboard::Clipboard)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void QueryBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X selection, as Qt's own handler would.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        if (PasteCut(QClipboard::Selection)) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void QueryBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // Qt's menu item "Вставить" is the one wired to paste(): by name in Qt 6.4, through a
    // pointer to member in 6.8. Each kind of connection is undone only by its own kind of
    // disconnect, so both are tried; Qt's own paste would cut the text without regard to the
    // characters it splits.
    for (QAction *action : menu->actions()) {
        const bool byName = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        const bool byMember = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        if (byName || byMember)
            connect(action, &QAction::triggered, this, &QueryBox::PasteFromMenu);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Inserts the clipboard's text cut to the room there is, when it is longer; false, doing
// nothing, when it fits and Qt's own paste can take it.
bool QueryBox::PasteCut(QClipboard::Mode mode)
{
    if (isReadOnly())
        return false;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    const qsizetype room = maxLength() - text().size() + selectedText().size();
    if (pasted.size() <= room)
        return false;
    // A cut between the two halves of a character beyond the BMP would leave half of it, drawn
    // as a replacement mark and copied out as "?": such a character goes whole or not at all.
    qsizetype kept = room;
    if (kept > 0 && pasted.at(kept - 1).isHighSurrogate() && pasted.at(kept).isLowSurrogate())
        --kept;
    if (!hasSelectedText())
        EndUndoStep();
    insert(pasted.left(kept));
    EndUndoStep();
    return true;
}

// A paste is an undo step of its own, apart from the typing before and after it, as in Qt's
// own paste. Qt ends a step whenever the cursor moves.
void QueryBox::EndUndoStep()
{
    const int cursor = cursorPosition();
    if (text().isEmpty())
        return;
    setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    setCursorPosition(cursor);
}

void QueryBox::PasteFromMenu()
{
    if (!PasteCut(QClipboard::Clipboard))
        paste();
}
