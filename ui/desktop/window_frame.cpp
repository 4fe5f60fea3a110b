// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "desktop/window_frame.h"

#include "desktop/platform.h"
#include "widgets/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

Qt::WindowFlags TitleBarFlags(TitleBar buttons)
{
    // CustomizeWindowHint switches off the decorations Qt would add by itself, so only the
    // hints listed here reach the window manager.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (buttons) {
    case TitleBar::MenuAndClose:
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    case TitleBar::CloseOnly:
        flags |= Qt::WindowCloseButtonHint;
        break;
    case TitleBar::CaptionOnly:
        break;
    }
    return flags;
}

// The rectangle moved the least that puts it wholly inside area; one larger than area keeps its
// top-left corner, and with it the title bar, in view.
QRect MovedInside(QRect rect, const QRect &area)
{
    rect.moveRight(qMin(rect.right(), area.right()));
    rect.moveBottom(qMin(rect.bottom(), area.bottom()));
    rect.moveLeft(qMax(rect.left(), area.left()));
    rect.moveTop(qMax(rect.top(), area.top()));
    return rect;
}

QRect AvailableAround(const QPoint &point)
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window manager's frame is known only once the window is on the screen. At the window's
// first exposure this moves it inside the screen's available area where its frame would stick
// out. Only that first time: where the user drags the window afterwards is the user's choice.
class KeepFrameOnScreen : public QObject
{
public:
    explicit KeepFrameOnScreen(QWindow *window)
        : QObject(window)
        , Window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == Window && event->type() == QEvent::Expose && Window->isExposed()) {
            const QRect frame = Window->frameGeometry();
            const QRect area = AvailableAround(Window->geometry().topLeft());
            // Moving the client area by what the frame lacks keeps each axis that fits
            // exactly where it was, also where the frame's width is a fraction of a pixel.
            if (!area.isEmpty() && !area.contains(frame))
                Window->setPosition(Window->position() + MovedInside(frame, area).topLeft() -
                                    frame.topLeft());
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow *Window;
};

// KWin and openbox draw a minimise button on every window, whatever the hints say. A window
// off the taskbar that is minimised has nothing on the desktop to bring it back by, and the
// program would run on with no window the user can reach. Such a window is therefore shown
// again as soon as it is minimised, rather than given a taskbar button for as long as it stays
// so: that brings it back on every desktop, also on one with no taskbar at all (a bare window
// manager) or with a task list that does not follow a window's state once it is mapped, and
// the window stays what the program makes it, one that cannot be minimised, as it is on every
// desktop that honours its hints. A window on the taskbar can be brought back from there.
class KeepOffTaskbarWindowShown : public QObject
{
public:
    explicit KeepOffTaskbarWindowShown(QWidget *window)
        : QObject(window)
        , Window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == Window && event->type() == QEvent::WindowStateChange &&
            Window->isMinimized()) {
            Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
            // Minimising took the keyboard away from it; the window the user is back in has it.
            Window->activateWindow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *Window;
};

// A Wayland compositor never tells a client that its window was minimised or brought back, and
// a client cannot know whether the desktop has a task list to bring it back from (weston and a
// bare mutter have none); nor can it keep a window off the task list where there is one. Where
// the compositor draws no title bars, Qt draws its own, with a minimise button on every window
// whatever the window's flags; a click on it is the one minimise the program hears of, and the
// window so minimised is mapped anew: a new surface, which the compositor shows as it shows
// every new window. Every window is kept so, not only the one off the taskbar, since no task
// list can be counted on here, and each window stays what the program makes it, one that
// cannot be minimised.
class KeepWaylandWindowMapped : public QObject
{
public:
    KeepWaylandWindowMapped(QWidget *widget, QWindow *window)
        : QObject(window)
        , Widget(widget)
        , Window(window)
    {
        connect(window, &QWindow::windowStateChanged, this, &KeepWaylandWindowMapped::StateChanged);
    }

private:
    void StateChanged(Qt::WindowState state)
    {
        // Qt's title bar asks for the state from inside its own mouse handling; the window is
        // mapped anew once that has returned.
        if (state == Qt::WindowMinimized)
            QMetaObject::invokeMethod(this, &KeepWaylandWindowMapped::MapAgain,
                                      Qt::QueuedConnection);
    }

    void MapAgain()
    {
        // The state a window is mapped with is the one its QWindow holds, which Qt's title bar
        // set to minimised behind the widget's back.
        Window->setWindowStates(Qt::WindowNoState);
        Widget->hide();
        Widget->show();
        Widget->activateWindow();
    }

    QWidget *Widget;
    QWindow *Window;
};

} // namespace

void ApplyWindowFrame(QWidget *window, const WindowFrame &frame)
{
    // A tool window is how Qt asks the window manager to leave a window off the taskbar.
    const Qt::WindowFlags type = frame.OnTaskbar ? Qt::Window : Qt::Tool;
    window->setWindowFlags(type | TitleBarFlags(frame.Buttons));

    // setGeometry, unlike move, places the client area rather than the frame, so the window
    // manager is asked to keep the given corner of the client area where it is. On a screen too
    // small for that place the window is moved in just far enough; where it fits, it stays.
    QRect client = TwipsRect(frame.Left, frame.Top, frame.Width, frame.Height);
    const QRect area = AvailableAround(client.topLeft());
    if (!area.isEmpty())
        client = MovedInside(client, area);
    window->setFixedSize(client.size());
    window->setGeometry(client);

    SetDesktopWindowHints(window, frame.Buttons, frame.OnTaskbar);
    if (MinimisingCanLoseAnyWindow()) {
        window->winId();
        new KeepWaylandWindowMapped(window, window->windowHandle());
    } else if (!frame.OnTaskbar) {
        new KeepOffTaskbarWindowShown(window);
    }
    // Where there is a native window already (the hints make it), its frame is
    // followed onto the screen too.
    if (QWindow *handle = window->windowHandle())
        new KeepFrameOnScreen(handle);
}

void ShowActive(QWidget *window)
{
    // Not show(), which on platforms that show windows full screen by default (the browser's)
    // would fill the screen with it: every window is a normal one, at its own place.
    window->setVisible(true);
    // Some window managers (openbox) do not give the keyboard by themselves to a window kept off
    // the taskbar.
    window->activateWindow();
}
