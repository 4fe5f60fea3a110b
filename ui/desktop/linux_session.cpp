// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The Linux side of the platform, for what depends on the session the program runs in, X11 or
// Wayland, and on which of the two Qt reached.

#include "desktop/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace {

// xcb has two of these, one with the error's code and one with its name; Wayland has one.
constexpr QLatin1StringView X11Broke {"The X11 connection broke"};
constexpr QLatin1StringView WaylandBroke {"The Wayland connection broke"};

// The session names a desktop, and it is there, but Qt has no platform plugin for it: a Wayland
// session without Qt's Wayland plugin (a package of its own on most systems) and without
// XWayland, say. Saying there is no desktop would send the user looking for the wrong fault.
constexpr char NoWaylandPluginLine[] =
    "nomerograf: для рабочего стола Wayland не установлен модуль Qt «wayland» / "
    "Qt's platform plugin \"wayland\" for this Wayland desktop is not installed\n";
constexpr char NoX11PluginLine[] =
    "nomerograf: для рабочего стола X11 не установлен модуль Qt «xcb» / "
    "Qt's platform plugin \"xcb\" for this X11 desktop is not "
    "installed\n";

// Whether Qt's report of a failed start lists the plugin among those it has: "Available platform
// plugins are: eglfs, linuxfb, ..., xcb."
bool PluginListed(const QString &report, QLatin1StringView plugin)
{
    constexpr QLatin1StringView listed {"Available platform plugins are:"};
    const qsizetype start = report.indexOf(listed);
    if (start < 0)
        return false;
    const QString names = report.mid(start + listed.size()).section(u'\n', 0, 0);
    for (const QString &name : names.split(u',')) {
        QString entry = name.trimmed();
        if (entry.endsWith(u'.'))
            entry.chop(1);
        if (entry == plugin)
            return true;
    }
    return false;
}

// Whether the Wayland compositor the session names is listening.
bool WaylandDesktopThere()
{
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        return false;
    const QString socket = QDir::isAbsolutePath(display)
        ? display
        : qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + display;
    return QFileInfo(socket).exists();
}

} // namespace

bool MinimisingCanLoseAnyWindow()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

bool SaysDesktopLost(const QString &message)
{
    return message.startsWith(X11Broke) || message.startsWith(WaylandBroke);
}

const char *MissingPluginLine(const QString &report)
{
    if (WaylandDesktopThere() && !PluginListed(report, QLatin1StringView("wayland")))
        return NoWaylandPluginLine;
    // An X server is not looked for: without its plugin Qt never tried to reach it.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && !PluginListed(report, QLatin1StringView("xcb")))
        return NoX11PluginLine;
    return nullptr;
}
