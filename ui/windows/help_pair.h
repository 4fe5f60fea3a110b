// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

class FittingLabel;
class QPushButton;
class QString;

// A window's help: a label that "Помощь" shows and "Скрыть " hides again.

// Gives the label the help text, centred and hidden until asked for, and "Скрыть " its spoken
// name and the help text as its description: "Помощь" hands the focus on to "Скрыть ", and a
// screen reader speaks the focused control, never the help label beside it.
void SetUpHelp(FittingLabel *label, const QString &text, QPushButton *hide);

// Gives "Помощь" back the focus that "Скрыть " has from a keyboard user as the help is hidden:
// Qt would pass the focus of a button hidden or disabled on to the next in the tab order. Call it
// once "Помощь" can take the focus again and before "Скрыть " is put away.
void HandFocusBack(QPushButton *hide, QPushButton *help);
