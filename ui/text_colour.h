#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QWidget>

// Gives a control the text colour its layout names. Labels draw their text in WindowText,
// text boxes in Text.
inline void SetTextColour(QWidget *control, QPalette::ColorRole role, QColor colour)
{
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

// The layouts' text colours were chosen for a light surface. Where the desktop's palette is dark
// (its text lighter than its windows), a window takes the toolkit's standard light palette
// instead, so that each coloured text keeps the contrast it has on a light desktop; there
// nothing changes. Call it before giving any control its colour.
inline void KeepSurfaceLight(QWidget *window)
{
    const QPalette desktop = QApplication::palette(window);
    if (desktop.color(QPalette::Window).lightness() <
        desktop.color(QPalette::WindowText).lightness())
        window->setPalette(window->style()->standardPalette());
}
