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
// (shell/switch_window.cpp). Closes current, and once the handler that called it has returned,
// destroys current with all its controls and only then builds target afresh and opens it. Input
// still arriving for current meanwhile is dropped rather than delivered.
void SwitchWindow(QWidget *current, Window target);
