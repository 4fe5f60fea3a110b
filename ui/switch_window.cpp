#include "switch_window.h"

#include "about_window.h"
#include "list_window.h"
#include "main_window.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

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

} // namespace

QWidget *OpenWindow(Window target)
{
    QWidget *window = BuildWindow(target);
    // A window closed by the user (title bar, window manager, keyboard) is destroyed, and its
    // end ends the program. This holds for every kind of window, tool windows included, which
    // Qt's own last-window rule would ignore.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, qApp, &QCoreApplication::quit);
    window->show();
    // The new window takes the keyboard at once, as the one the user's click just opened. Some
    // window managers (openbox) do not give it by themselves to a window kept off the taskbar.
    window->activateWindow();
    return window;
}

QWidget *SwitchWindow(QWidget *current, Window target)
{
    // Leaving is not closing: this window's end must not end the program.
    QObject::disconnect(current, &QObject::destroyed, qApp, nullptr);
    // A disabled window takes no more input, so the rest of a fast double-click or a key
    // already queued for it is dropped until it is gone.
    current->setEnabled(false);
    current->hide();
    // Deferred, so that the handler that called us returns into a live object; Qt discards the
    // events still posted to the window and its controls when they are destroyed.
    current->deleteLater();
    return OpenWindow(target);
}
