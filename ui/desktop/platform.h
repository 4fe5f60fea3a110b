// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include "desktop/window_frame.h"

class QApplication;
class QWidget;

// What each desktop platform does its own way. The build picks one implementation, the
// platform's file named by NOMEROGRAF_PLATFORM in CMakeLists.txt: X11 and Wayland on Linux and
// other Unix systems (linux_platform.cpp, x11_window_hints.cpp), Win32 on Windows, the page in a
// browser (web_platform.cpp, WebAssembly).

// The platforms Qt is to try, as the value of its -platform option, or null to leave the choice
// to Qt (or to the user's QT_QPA_PLATFORM). In a Wayland session: X11 through XWayland where
// there is one, so that the window manager draws the title-bar buttons the layouts give (Qt's own
// Wayland title bars always draw minimise and maximise), and native Wayland where there is not.
char *PreferredQtPlatforms();

// Puts the C library's idea of text in line with Qt's before any window is made: the X11
// libraries under Qt write window titles as the C library's character type says.
void PrepareTextEncoding();

// Whatever else the platform needs before the first window: nothing on the desktops; in the
// browser, the faces the layouts' fonts stand in with, and the page told when the program
// ends (Qt's own input context takes the text input methods give).
void PreparePlatform(QApplication &application);

// Gives the window manager exactly the title-bar buttons and actions of the window's frame, and
// its place on or off the taskbar, before the window is first shown. Qt's window flags, which
// ApplyWindowFrame sets first, do not say it all on either platform.
void SetDesktopWindowHints(QWidget *window, TitleBar buttons, bool onTaskbar);

// Tells the user, in the platform's own way, why the program ends now: a line on standard
// error on Linux, a message box on Windows, whose programs have no console to write to.
void ShowDesktopFailure(const char *line);
