// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The Linux side of the platform: the choice between X11 and Wayland, the C library's locale and
// standard error. The window-manager hints are in x11_window_hints.cpp.

#include "desktop/platform.h"

#include <QByteArray>
#include <QtGlobal>

#include <clocale>
#include <cstdio>
#include <cstring>

#include <langinfo.h>

namespace {

// Qt tries these in turn and takes the first that starts.
char X11ThenWayland[] = "xcb;wayland";

bool InWaylandSession()
{
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
}

} // namespace

char *PreferredQtPlatforms()
{
    // XWayland announces itself through DISPLAY; without it, trying X11 first would only print
    // Qt's warnings that it cannot be reached.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && InWaylandSession() &&
        qEnvironmentVariableIsSet("DISPLAY"))
        return X11ThenWayland;
    return nullptr;
}

void PrepareTextEncoding()
{
    // Qt takes text to and from the system as UTF-8 whatever the locale, but Xlib, which
    // writes each window's ICCCM title, goes by the C library's character type: in the C or
    // POSIX locale it would label the UTF-8 bytes of a Cyrillic title as Latin-1, and every
    // tool and window manager that reads that title would show them so.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

void PreparePlatform(QApplication &application)
{
    Q_UNUSED(application);
}

void ShowDesktopFailure(const char *line)
{
    std::fputs(line, stderr);
    std::fflush(stderr);
}
