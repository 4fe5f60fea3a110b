// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

class QApplication;

// What the program hands to Qt in place of its command line. The program takes no arguments,
// so Qt gets the program's name alone and none of Qt's own options (-reverse, -qwindowtitle,
// -qwindowgeometry, -style and the like) can change a window. The one thing added is the
// desktop's choice of platform, PreferredQtPlatforms (desktop/platform.h).
struct QtArguments
{
    QtArguments(int argc, char *argv[]);

    // Both refer into this object, which must outlive the QApplication given them.
    int Count;
    std::vector<char *> Values;
};

// Everything the program sets up before its first window, once Qt has started
// (PrepareTextEncoding in desktop/platform.h comes before): whatever else the platform needs
// (PreparePlatform), its name and version, the desktop file name that ties its windows to the
// menu entry, Qt's own Russian texts (context menus and the like), the rule that only the shell
// ends the program, the windows' role for screen readers, and the shell's guard against a
// double-click landing in the window its first click opened.
void PrepareApplication(QApplication &application);
