// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include "windows/window_switch.h"

class QApplication;

// Makes the rest of a double-click begun in one window (the second press, with its moves and
// release) go nowhere when it arrives in another, the one the first click switched to. Run once,
// before the first window opens.
void DropGesturesAcrossSwitches(QApplication &application);

// Builds a window from its initial values, runs its load step and shows it as an ordinary
// top-level window, owned by no other window of the program (on Windows a window off the
// taskbar gets a hidden owner of its own, SetDesktopWindowHints). Closing it in any way but
// SwitchWindow ends the program.
QWidget *OpenWindow(Window target);
