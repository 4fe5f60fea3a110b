// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "shell/switch_window.h"

#include "desktop/window_frame.h"
#include "windows/about_window.h"
#include "windows/list_window.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace {

// A double-click on a button that switches windows would land its second press on whatever the
// new window has under the same spot, and click it. A press that comes within the system's
// double-click time and distance of one given to another window is the rest of a gesture begun
// there: it is not delivered, nor the double-click, moves and release that go with it. A press
// later, or elsewhere, is a click of its own.
class SecondPressFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Mouse input reaches a window before its controls; one look there covers them all.
        if (!watched->isWindowType())
            return false;
        auto *window = static_cast<QWindow *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return Pressed(window, static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return window == Dropping;
        case QEvent::MouseButtonRelease:
            if (window != Dropping || static_cast<QMouseEvent *>(event)->button() != DroppedButton)
                return false;
            Dropping.clear();
            return true;
        default:
            return false;
        }
    }

private:
    bool Pressed(QWindow *window, const QMouseEvent *press)
    {
        const QStyleHints *hints = QGuiApplication::styleHints();
        const QPointF travel = press->globalPosition() - LastPosition;
        const bool secondOfAPair = LastWindow != window && press->button() == LastButton &&
            press->timestamp() >= LastTime &&
            press->timestamp() - LastTime < static_cast<ulong>(hints->mouseDoubleClickInterval()) &&
            travel.manhattanLength() <= hints->mouseDoubleClickDistance();
        // A window that has gone since the last press reads as another window.
        LastWindow = window;
        LastTime = press->timestamp();
        LastPosition = press->globalPosition();
        LastButton = press->button();
        if (secondOfAPair) {
            Dropping = window;
            DroppedButton = press->button();
        }
        return secondOfAPair;
    }

    QPointer<QWindow> LastWindow;
    ulong LastTime = 0;
    QPointF LastPosition;
    Qt::MouseButton LastButton = Qt::NoButton;
    QPointer<QWindow> Dropping;
    Qt::MouseButton DroppedButton = Qt::NoButton;
};

QWidget *BuildWindow(Window target)
{
    switch (target) {
    case Window::Main:
        return new Форма1;
    case Window::List: {
        auto *window = new Форма2;
        window->Форма2Load();
        return window;
    }
    case Window::About:
        return new Форма3;
    }
    Q_UNREACHABLE();
}

// The rest of a switch: destroys the window left, then opens the next. It runs where Qt runs
// deferred deletions, once the event whose handler asked for the switch has been handled to its
// end, so that no handler returns into a destroyed window. Until then no window is built, and
// the program, which ends only when its open window is destroyed (OpenWindow), runs on.
class PendingSwitch : public QObject
{
public:
    PendingSwitch(QWidget *leaving, Window target)
        : QObject(qApp)
        , Leaving(leaving)
        , Target(target)
    {
        deleteLater();
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete) {
            // With the window go its controls and the events still posted to them.
            delete Leaving;
            OpenWindow(Target);
        }
        return QObject::event(event);
    }

private:
    QPointer<QWidget> Leaving;
    Window Target;
};

} // namespace

void DropGesturesAcrossSwitches(QApplication &application)
{
    application.installEventFilter(new SecondPressFilter(&application));
}

QWidget *OpenWindow(Window target)
{
    QWidget *window = BuildWindow(target);
    // A window closed by the user (title bar, window manager, keyboard) is destroyed, and its
    // end ends the program. This holds for every kind of window, tool windows included, which
    // Qt's own last-window rule would ignore.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, qApp, &QCoreApplication::quit);
    ShowActive(window);
    return window;
}

void SwitchWindow(QWidget *current, Window target)
{
    // Leaving is not closing: this window's end must not end the program.
    QObject::disconnect(current, &QObject::destroyed, qApp, nullptr);
    // A disabled window takes no more input, so the rest of a fast double-click or a key
    // already queued for it is dropped until it is gone.
    current->setEnabled(false);
    current->hide();
    new PendingSwitch(current, target);
}
