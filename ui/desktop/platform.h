// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

class QApplication;
class QString;
class QWidget;

// Defined in desktop/window_frame.h, which a platform's file includes where it reads the value.
enum class TitleBar;

// What each desktop platform does its own way. The build picks one implementation, the
// platform's file named by NOMEROGRAF_PLATFORM in CMakeLists.txt: X11 and Wayland on Linux and
// other Unix systems (linux_platform.cpp, linux_session.cpp, x11_window_hints.cpp), Win32 on
// Windows (windows_platform.cpp), the page in a browser (web_platform.cpp, WebAssembly). Shared
// code asks these functions, never which platform it runs on.

// The platforms Qt is to try, as the value of its -platform option, or null to leave the choice
// to Qt (or to the user's QT_QPA_PLATFORM). In a Wayland session: X11 through XWayland where
// there is one, so that the window manager draws the title-bar buttons the layouts give (Qt's own
// Wayland title bars always draw minimise and maximise), and native Wayland where there is not.
char *PreferredQtPlatforms();

// Puts the C library's idea of text in line with Qt's: the X11 libraries under Qt write window
// titles as the C library's character type says. Call it before the QApplication is made, which
// takes its locale from the environment.
void PrepareTextEncoding();

// Whatever else the platform needs before the first window: nothing on the desktops; in the
// browser, the faces the layouts' fonts stand in with, and the page told when the program
// ends (Qt's own input context takes the text input methods give).
void PreparePlatform(QApplication &application);

// Gives the window manager exactly the title-bar buttons and actions of the window's frame, and
// its place on or off the taskbar, before the window is first shown. Qt's window flags, which
// ApplyWindowFrame sets first, do not say it all on any platform.
void SetDesktopWindowHints(QWidget *window, TitleBar buttons, bool onTaskbar);

// Whether a window the user minimises can be out of reach whether or not it is on the taskbar,
// and so every window is to be mapped anew as soon as it is: under Wayland, whose compositors
// never tell a program that its window was minimised or brought back. Elsewhere only a window
// off the taskbar is shown again (see ApplyWindowFrame).
bool MinimisingCanLoseAnyWindow();

// Called once the last window is gone, with the status the program ends with: returns it for
// main to end the program the ordinary way, tearing Qt down, or ends the process at once where
// that teardown cannot be relied on. Qt 6.8's Wayland plug-in can hang for good while it closes
// its connection to the compositor (a reading thread of its own is left waiting on a read that
// never comes), and the process would stay on with no window.
int EndProgram(int status);

// Tells the user, in the platform's own way, why the program ends now: a line on standard
// error on Linux and in the browser (which shows it in its console), a message box on Windows,
// whose programs have no console to write to.
void ShowDesktopFailure(const char *line);

// Whether a message of Qt's says that the connection to the desktop broke while the program
// ran, which Qt says only in the words of the platform's own plugin.
bool SaysDesktopLost(const QString &message);

// What to tell the user, as a line for ShowDesktopFailure, when Qt found no platform it could
// start, from Qt's report of that (which lists the plugins it has): that the session's desktop
// is there but Qt lacks its plugin; or null where all there is to say is that no desktop was
// found.
const char *MissingPluginLine(const QString &report);
