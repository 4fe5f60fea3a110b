// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "desktop/desktop_messages.h"

#include "desktop/platform.h"

#include <QByteArray>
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
// Qt asks for the runtime folder while it picks its platform, and on its own makes a private
// one under /tmp when the session names none. The program keeps nothing there.
constexpr QLatin1StringView NoRuntimeFolder {
    "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to "};

constexpr char NoDesktopLine[] = "nomerograf: нужен графический рабочий стол, а его нет / "
                                 "needs a graphical desktop and found none\n";
constexpr char LostDesktopLine[] = "nomerograf: связь с графическим рабочим столом прервалась / "
                                   "the connection to the graphical desktop was lost\n";

// What to say when Qt found no platform it could start, from its report of that.
const char *NoPlatformLine(const QString &report)
{
    const char *line = MissingPluginLine(report);
    return line ? line : NoDesktopLine;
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
    if (SaysDesktopLost(text))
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
