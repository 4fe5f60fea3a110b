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

// The only way between windows, and the one place where control flows back up the layers: a
// window asks for the switch here, and the shell, which builds the windows, carries it out
// (shell/switch_window.cpp). Closes and destroys current with all its controls, then opens
// target afresh. Safe to call from a handler of current; input still arriving for current is
// dropped rather than delivered. Returns the new window.
QWidget *SwitchWindow(QWidget *current, Window target);
