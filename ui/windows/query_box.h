// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QClipboard>
#include <QLineEdit>

// The main window's text box for the query: a line edit that stays quick whatever is pasted
// into it.
//
// Qt cuts a paste longer than the room left in it one character at a time, copying the rest of
// the paste at each (a second for a long paste); a paste that does not fit is therefore cut here
// first, and given to Qt as one that does. Its cursor stops blinking while its text is far
// longer than anyone types, as in every text box (widgets/steady_cursor.h).
class QueryBox : public QLineEdit
{
public:
    explicit QueryBox(QWidget *parent = nullptr);

    // The longest text the box takes; a longer paste is cut to it. Qt 6.4's line edit measures
    // its whole text again at every repaint, so the time it takes to answer a key grows with
    // the text: on the display tests' desktop a key is drawn within 100 ms up to about this
    // length (the paste benchmark gives the figures).
    static constexpr int LongestQuery = 131072;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool PasteCut(QClipboard::Mode mode);
    void EndUndoStep();
    void PasteFromMenu();
};
