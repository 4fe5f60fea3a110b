// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "desktop/light_surface.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

namespace {

// The toolkit's standard light palette, Fusion's. Qt's own standardPalette() follows the
// desktop's colour scheme, and so is dark exactly where this one is needed.
QPalette LightPalette()
{
    const QColor surface(0xef, 0xef, 0xef);
    const QColor mid = surface.darker(130);
    const QColor dark = surface.darker(150);
    QPalette light(Qt::black, surface, surface.lighter(150), dark, mid, Qt::black, Qt::white);
    light.setColor(QPalette::Midlight, mid.lighter(110));
    light.setColor(QPalette::Shadow, dark.darker(135));
    light.setColor(QPalette::HighlightedText, Qt::white);
    light.setColor(QPalette::Highlight, QColor(48, 140, 198));
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);
    light.setColor(QPalette::PlaceholderText, placeholder);

    const QColor disabledText(190, 190, 190);
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        light.setColor(QPalette::Disabled, role, disabledText);
    light.setColor(QPalette::Disabled, QPalette::Base, surface);
    light.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    light.setColor(QPalette::Disabled, QPalette::Shadow, dark.darker(135).lighter(150));
    light.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return light;
}

} // namespace

void KeepSurfaceLight(QWidget *window)
{
    const QPalette desktop = QApplication::palette(window);
    if (desktop.color(QPalette::Window).lightness() >=
        desktop.color(QPalette::WindowText).lightness())
        return;
    const QPalette light = LightPalette();
    window->setPalette(light);
    // Menus (the text boxes' context menu and its submenu) and tooltips are windows of their
    // own, which take the application's palette rather than that of the window they open from;
    // every window is light here, and so is everything opened from one.
    QApplication::setPalette(light, "QMenu");
    QToolTip::setPalette(light);
}
