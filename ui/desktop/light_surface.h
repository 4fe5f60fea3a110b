// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// The layouts' text colours were chosen for a light surface. Where the desktop's palette is dark
// (its text lighter than its windows), a window takes the toolkit's standard light palette
// instead, so that each coloured text keeps the contrast it has on a light desktop, and so do the
// menus and tooltips opened from it; there nothing changes. Call it before giving any control
// its colour.
void KeepSurfaceLight(QWidget *window);
