// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

// Drives the program's windows the way the window system does: mouse and keys go to a top-level
// window at a position in it, and only the window decides which control they reach.

#include "window_checks.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace window_driver {

// Qt asks the platform to raise every window shown from an input handler; the offscreen
// platform has no stacking and says so each time, thousands of times in a long run. Only that
// notice is dropped; every other message goes on as before.
inline void DropRaiseNotices()
{
    static QtMessageHandler qtHandler = nullptr;
    qtHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message != u"This plugin does not support raise()")
                qtHandler(type, context, message);
        });
}

// What returning to the event loop does: queued input is delivered, then the windows left by a
// switch are destroyed.
inline void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Where the centre of a control lies in its top-level window.
inline QPoint CentreInWindow(const QWidget *control)
{
    return control->mapTo(control->window(), control->rect().center());
}

// Clicks at the centre of a control through its window, clicks times in a row. Each click is
// handled before the next arrives; clicks close together in time are a double (or triple)
// click. A window destroyed in between takes no more clicks, as with a real window system.
inline void ClickThroughWindow(const QWidget *control, int clicks = 1)
{
    QPointer<QWindow> window = control->window()->windowHandle();
    const QPoint at = CentreInWindow(control);
    for (int click = 0; click < clicks && window; click += 2) {
        if (clicks - click >= 2)
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    }
}

// One key with its text, pressed and released in a window, reaching its focused control.
inline void KeyThroughWindow(QWidget *window, Qt::Key key, const QString &text = QString(),
                             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QPointer<QWindow> handle = window->windowHandle();
    QTest::sendKeyEvent(QTest::Press, handle, key, text, modifiers);
    if (handle)
        QTest::sendKeyEvent(QTest::Release, handle, key, text, modifiers);
}

// Types text into the focused control of a window, one key per character as a keyboard sends
// it: a surrogate pair travels in one key event, a lone surrogate in one of its own.
inline void Type(QWidget *window, QStringView text)
{
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        const QString character = text.mid(at, length).toString();
        const auto key = Qt::Key(character.at(0).toUpper().unicode());
        KeyThroughWindow(window, key, character);
        at += length;
    }
}

} // namespace window_driver
