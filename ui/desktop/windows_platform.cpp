// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The Windows side of the platform, through Qt's window flags and the Win32 calls they leave
// out.

#include "desktop/platform.h"
#include "desktop/window_frame.h"
#include "identity.h"

#include <QGuiApplication>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <windows.h>

char *PreferredQtPlatforms()
{
    // Windows has one.
    return nullptr;
}

void PrepareTextEncoding()
{
    // Qt talks to Windows in UTF-16 throughout: the C library's code page reaches no text the
    // user sees.
}

void PreparePlatform(QApplication &application)
{
    Q_UNUSED(application);
}

namespace {

// The owner of every window off the taskbar: a window that is never shown and lives as long as
// the program, since Windows destroys an owned window with its owner, and the window that
// opened another is destroyed once it has.
QWindow *OffTaskbarOwner()
{
    static QWindow *owner = nullptr;
    if (owner == nullptr) {
        owner = new QWindow;
        // Destroyed with the application, before the window system goes.
        owner->QObject::setParent(qApp);
        owner->setFlags(Qt::Tool);
        owner->create();
    }
    return owner;
}

} // namespace

void SetDesktopWindowHints(QWidget *window, TitleBar buttons, bool onTaskbar)
{
    // Tool windows are WS_EX_TOOLWINDOW windows, which Windows keeps off the taskbar by itself.
    // A dialog's thin border, which cannot be dragged to resize. With it Qt also gives a close
    // button to a window without a window menu, which Windows otherwise draws only with one.
    // Changing the flags makes Qt place the window afresh, so the client area is put back.
    const QRect client = window->geometry();
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    window->setGeometry(client);
    // Qt's offscreen platform, which the window tests run on, makes no Win32 windows.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    // Creates the native window now, with the flags above.
    const auto handle = reinterpret_cast<HWND>(window->winId());
    // Under Wine's X11 driver an unowned window off the taskbar is an ordinary window that
    // skips the taskbar, which openbox does not give the keyboard to when it is mapped, and
    // Wine passes the activation asked for afterwards to no window manager: the window the
    // user has just opened would be without the keyboard until clicked. An owned one is a
    // dialog to the window manager, and takes the keyboard as it opens. Windows itself
    // treats the two alike.
    if (!onTaskbar)
        window->windowHandle()->setTransientParent(OffTaskbarOwner());
    if (buttons != TitleBar::MenuAndClose)
        return;
    // The window menu offers only what the window can do: be moved and closed.
    if (HMENU menu = GetSystemMenu(handle, FALSE)) {
        for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
            DeleteMenu(menu, command, MF_BYCOMMAND);
    }
}

bool MinimisingCanLoseAnyWindow()
{
    return false;
}

int EndProgram(int status)
{
    return status;
}

void ShowDesktopFailure(const char *line)
{
    const QString text = QString::fromUtf8(line).trimmed();
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()),
                reinterpret_cast<const wchar_t *>(AppName),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

bool SaysDesktopLost(const QString &)
{
    // The desktop is the system's own, not a connection of the program's that could break.
    return false;
}

const char *MissingPluginLine(const QString &)
{
    // Qt's Windows plugin is linked into the program.
    return nullptr;
}
