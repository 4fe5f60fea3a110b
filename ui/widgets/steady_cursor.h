// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

class QLineEdit;

// Beyond this length a text box's cursor stops blinking.
inline constexpr int LongestBlinkingText = 4096;

// Stops the box's cursor blinking while the box has the focus and holds a text far longer than
// anyone types: Qt 6.4's line edit lays its whole text out again at every repaint, and each
// blink repaints it, so a long text would keep a core busy while nothing happens.
//
// Qt blinks every line edit at the application's one flash time; that is 0 while such a box has
// the focus, and the desktop's again as soon as its text is short, the focus leaves it or it is
// destroyed. Every text box that takes what the user pastes gets this rule.
void StopBlinkingWhenLong(QLineEdit *box);
