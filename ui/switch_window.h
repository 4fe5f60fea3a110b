// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// The program's three windows; exactly one of them is open at any time.
enum class Window {
    Main,  // Форма1
    List,  // Форма2
    About, // Форма3
};

// Builds a window from its initial values, runs its load step and shows it as an ordinary
// top-level window without an owner. Closing it in any way but SwitchWindow ends the program.
QWidget *OpenWindow(Window target);

// The only way between windows: closes and destroys current with all its controls, then opens
// target afresh. Safe to call from a handler of current; input still arriving for current is
// dropped rather than delivered. Returns the new window.
QWidget *SwitchWindow(QWidget *current, Window target);
