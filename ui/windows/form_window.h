// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include "desktop/window_frame.h"

#include <QIcon>
#include <QString>

#include <initializer_list>

class QWidget;

// The order a window built in code is built in, which its constructor follows: the controls
// made (in the member initialisers, in the window's stacking order), then PrepareForm, then
// each control's geometry, texts and colours, then FinishForm, then the connections.

// What a window is before its controls are set.
struct FormLook
{
    QString Name;  // the window's object name
    QString Title; // its caption
    QIcon Icon {}; // the title bar's icon; none leaves the application's
    WindowFrame Frame;
};

// Gives the window its name, caption, icon and frame, and then the light surface, which must
// come before any control is given a colour.
void PrepareForm(QWidget *window, const FormLook &look);

// Call it once every control has its geometry and its text: fits the fixed texts to them (see
// FitFixedTexts), and makes tabOrder the order the Tab key takes through the controls, with the
// focus on the first.
void FinishForm(QWidget *window, std::initializer_list<QWidget *> tabOrder);
