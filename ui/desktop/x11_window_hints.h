// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include "desktop/window_frame.h"

class QWidget;

// On X11, tells the window manager exactly which title-bar buttons and actions a window has,
// and whether it belongs on the taskbar, before the window is first mapped.
//
// Qt's own hints fall short there: it asks for a resizable border, adds resizing to the
// actions of every window, leaves the choice of buttons to the window manager for a window
// with a caption and no buttons, and keeps tool windows off the taskbar only by their type,
// which task lists built on libwnck (Xfce, MATE) do not look at. Elsewhere this does nothing.
void SetX11WindowHints(QWidget *window, TitleBar buttons, bool onTaskbar);
