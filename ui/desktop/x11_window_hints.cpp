// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "desktop/platform.h"
#include "desktop/window_frame.h"

// On X11 the window manager is told exactly which title-bar buttons and actions a window has,
// and whether it belongs on the taskbar, before the window is first mapped.
//
// Qt's own hints fall short there: it asks for a resizable border, adds resizing to the
// actions of every window, leaves the choice of buttons to the window manager for a window
// with a caption and no buttons, and keeps tool windows off the taskbar only by their type,
// which task lists built on libwnck (Xfce, MATE) do not look at.

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// The Motif window-manager hints, which every EWMH window manager still reads for the
// decorations and actions a window wants.
struct MotifHints
{
    std::uint32_t Flags;
    std::uint32_t Functions;
    std::uint32_t Decorations;
    std::int32_t InputMode;
    std::uint32_t Status;
};

enum : std::uint32_t {
    HintsFunctions = 1u << 0,
    HintsDecorations = 1u << 1,

    FunctionMove = 1u << 2,
    FunctionClose = 1u << 5,

    DecorationBorder = 1u << 1,
    DecorationTitle = 1u << 3,
    DecorationMenu = 1u << 4,
};

MotifHints HintsFor(TitleBar buttons)
{
    // A fixed border and a caption everywhere; no window can be resized, minimised or
    // maximised, and each may be moved.
    MotifHints hints {HintsFunctions | HintsDecorations, FunctionMove,
                      DecorationBorder | DecorationTitle, 0, 0};
    switch (buttons) {
    case TitleBar::MenuAndClose:
        hints.Functions |= FunctionClose;
        hints.Decorations |= DecorationMenu;
        break;
    case TitleBar::CloseOnly:
        hints.Functions |= FunctionClose;
        break;
    case TitleBar::CaptionOnly:
        break;
    }
    return hints;
}

struct HintAtoms
{
    xcb_atom_t Motif;
    xcb_atom_t State;
    xcb_atom_t SkipTaskbar;
};

// Asked for together, so that the start waits for one answer from the server, not three.
HintAtoms InternHintAtoms(xcb_connection_t *connection)
{
    const char *const names[] = {"_MOTIF_WM_HINTS", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t index = 0; index < std::size(names); ++index) {
        cookies[index] = xcb_intern_atom(
            connection, 0, static_cast<std::uint16_t>(std::strlen(names[index])), names[index]);
    }
    xcb_atom_t atoms[std::size(names)];
    for (std::size_t index = 0; index < std::size(names); ++index) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[index], nullptr);
        atoms[index] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    return {atoms[0], atoms[1], atoms[2]};
}

} // namespace

void SetDesktopWindowHints(QWidget *window, TitleBar buttons, bool onTaskbar)
{
    // Other platforms may offer the X11 interface too (offscreen does) without a connection.
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !connection)
        return;
    // Makes Qt create the X window now, so the hints are in place before it is mapped; Qt
    // writes its own Motif hints when it creates the window, and not again unless the window's
    // flags change.
    const auto id = static_cast<xcb_window_t>(window->winId());

    // Atoms last as long as the X server: each is asked for once, not at every opening.
    static const HintAtoms atoms = InternHintAtoms(connection);
    const MotifHints hints = HintsFor(buttons);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms.Motif, atoms.Motif, 32,
                        sizeof(hints) / sizeof(std::uint32_t), &hints);

    if (!onTaskbar) {
        // Qt adds its own states to these when it maps the window, keeping what is here.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms.State, XCB_ATOM_ATOM, 32,
                            1, &atoms.SkipTaskbar);
    }
    xcb_flush(connection);
}
