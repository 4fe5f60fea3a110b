// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

class QApplication;
class QWidget;

// The program's three windows; exactly one of them is open at any time.
enum class Window {
    Main,  // Форма1
    List,  // Форма2
    About, // Форма3
};

// Makes the rest of a double-click begun in one window (the second press, with its moves and
// release) go nowhere when it arrives in another, the one the first click switched to. Run once,
// before the first window opens.
void DropGesturesAcrossSwitches(QApplication &application);

// Builds a window from its initial values, runs its load step and shows it as an ordinary
// top-level window without an owner. Closing it in any way but SwitchWindow ends the program.
QWidget *OpenWindow(Window target);

// The only way between windows: closes and destroys current with all its controls, then opens
// target afresh. Safe to call from a handler of current; input still arriving for current is
// dropped rather than delivered. Returns the new window.
QWidget *SwitchWindow(QWidget *current, Window target);
