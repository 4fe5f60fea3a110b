#include "window_frame.h"

#include "twips.h"
#include "x11_window_hints.h"

#include <QWidget>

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

} // namespace

void ApplyWindowFrame(QWidget *window, const WindowFrame &frame)
{
    // A tool window is how Qt asks the window manager to leave a window off the taskbar.
    const Qt::WindowFlags type = frame.OnTaskbar ? Qt::Window : Qt::Tool;
    window->setWindowFlags(type | TitleBarFlags(frame.Buttons));

    // setGeometry, unlike move, places the client area rather than the frame, so the window
    // manager is asked to keep the given corner of the client area where it is.
    const QRect client = TwipsRect(frame.Left, frame.Top, frame.Width, frame.Height);
    window->setFixedSize(client.size());
    window->setGeometry(client);

    SetX11WindowHints(window, frame.Buttons, frame.OnTaskbar);
}
