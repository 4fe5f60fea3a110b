// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "desktop/desktop_messages.h"

#include "desktop/platform.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// Qt's reports are matched by their opening words, as Qt writes them; nothing else tells these
// faults apart from the rest of what it says.
constexpr QLatin1StringView NoPlatform {
    "This application failed to start because no Qt platform plugin could be initialized"};
// xcb has two of these, one with the error's code and one with its name; Wayland has one.
constexpr QLatin1StringView X11Broke {"The X11 connection broke"};
constexpr QLatin1StringView WaylandBroke {"The Wayland connection broke"};
// Qt asks for the runtime folder while it picks its platform, and on its own makes a private
// one under /tmp when the session names none. The program keeps nothing there.
constexpr QLatin1StringView NoRuntimeFolder {
    "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to "};

constexpr char NoDesktopLine[] = "nomerograf: нужен графический рабочий стол, а его нет / "
                                 "needs a graphical desktop and found none\n";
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
constexpr char LostDesktopLine[] = "nomerograf: связь с графическим рабочим столом прервалась / "
                                   "the connection to the graphical desktop was lost\n";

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

// What to say when Qt found no platform it could start, from its report of that.
const char *NoPlatformLine(const QString &report)
{
    if (WaylandDesktopThere() && !PluginListed(report, QLatin1StringView("wayland")))
        return NoWaylandPluginLine;
    // An X server is not looked for: without its plugin Qt never tried to reach it.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && !PluginListed(report, QLatin1StringView("xcb")))
        return NoX11PluginLine;
    return NoDesktopLine;
}

// A message of Qt's kept until it is known that the platform started. The context's strings are
// copied, as Qt's may not outlive the call.
struct HeldMessage
{
    QtMsgType Type;
    QByteArray File;
    int Line;
    QByteArray Function;
    QByteArray Category;
    QString Text;
};

QtMessageHandler QtsOwnHandler = nullptr;
// Qt may report from any of its threads.
std::mutex Guard;
bool Starting = false;
std::vector<HeldMessage> Held;

[[noreturn]] void EndWith(const char *line)
{
    // More than one of Qt's threads may find the connection broken at once: the first one says
    // so and ends the program, and the others wait for that, never unlocked.
    static std::mutex ending;
    ending.lock();
    ShowDesktopFailure(line);
    // Qt is in the middle of its own work here (making the application, or handling the
    // display's events) and the program holds nothing worth saving, so nothing is destroyed
    // on the way out.
    std::_Exit(1);
}

// Prints what was held back, in order. Guard must be held.
void PrintHeld()
{
    for (const HeldMessage &message : Held) {
        const QMessageLogContext context(
            message.File.isNull() ? nullptr : message.File.data(), message.Line,
            message.Function.isNull() ? nullptr : message.Function.data(),
            message.Category.isNull() ? nullptr : message.Category.data());
        QtsOwnHandler(message.Type, context, message.Text);
    }
    Held.clear();
}

void HandleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(X11Broke) || text.startsWith(WaylandBroke))
        EndWith(LostDesktopLine);
    if (text.startsWith(NoRuntimeFolder))
        return;
    {
        const std::lock_guard lock(Guard);
        if (Starting && type == QtFatalMsg && text.startsWith(NoPlatform))
            EndWith(NoPlatformLine(text));
        if (Starting && type != QtFatalMsg) {
            Held.push_back({type, QByteArray(context.file), context.line,
                            QByteArray(context.function), QByteArray(context.category), text});
            return;
        }
        // Any other fatal error ends the start: what led to it comes first.
        PrintHeld();
    }
    QtsOwnHandler(type, context, text);
}

} // namespace

void WatchDesktopMessages()
{
    {
        const std::lock_guard lock(Guard);
        Starting = true;
    }
    QtsOwnHandler = qInstallMessageHandler(HandleMessage);
}

void DesktopStarted()
{
    const std::lock_guard lock(Guard);
    Starting = false;
    PrintHeld();
}
