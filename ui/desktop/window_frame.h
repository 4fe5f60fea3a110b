// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// Which buttons a window's title bar carries. No window can be minimised or maximised.
enum class TitleBar {
    MenuAndClose, // window menu and close button
    CloseOnly,    // close button, no window menu
    CaptionOnly,  // neither: the window is left through its own buttons
};

// The outer shape of a top-level window, in twips. The size is that of the client area and the
// position that of the client area's top-left corner on the screen.
struct WindowFrame
{
    int Left;
    int Top;
    int Width;
    int Height;
    TitleBar Buttons;
    bool OnTaskbar;
};

// Gives a window its fixed client size, its screen position (honoured where the platform lets a
// program place its windows, as on X11, and moved just far enough to keep the window with its
// frame inside the screen's available area where the screen is too small for it), its title-bar
// buttons and its place on or off the taskbar. A window off the taskbar that a window manager
// minimises all the same is shown again at once. Call it before the window is shown.
void ApplyWindowFrame(QWidget *window, const WindowFrame &frame);

// Shows a window and gives it the keyboard at once, as the one the user's click just opened.
void ShowActive(QWidget *window);
