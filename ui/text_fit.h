// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>

class QPaintDevice;
class QWidget;

// The layouts give every text a fixed rectangle, sized for the classic 8 pt interface font.
// With the desktop's own font (up to 12 pt, any family, any scale) a text may need more room
// than it has. It is then drawn in a smaller size of its font: the largest, in quarter points,
// at which nothing it draws would be cut. What counts is the ink, the glyphs' own bounding
// boxes, not the line box: a row of digits has no descenders and so fits a rectangle lower
// than its line.

inline constexpr qreal FitPointStep = 0.25;
inline constexpr qreal SmallestFitPointSize = 5.0;

// Where the glyphs of text land when QPainter::drawText(room, flags, text) draws it in font,
// for the text drawn on device. flags are drawText's alignment and wrapping flags.
QRectF InkRect(const QString &text, const QFont &font, const QRectF &room, int flags,
               const QPaintDevice *device);

// Whether that ink lies inside bounds, but for a fringe of less than half a pixel.
bool InkInside(const QRectF &ink, const QRectF &bounds);

// full itself when fits(full) holds; otherwise the largest smaller size of full, in
// FitPointStep steps, that fits; the smallest size tried when none does.
QFont LargestFittingFont(const QFont &full, const std::function<bool(const QFont &)> &fits);

// Fits the fixed texts of a window built in code, once its controls have their geometry: push
// button captions, frame titles and the text boxes' initial texts. Labels fit themselves (see
// FittingLabel), since their texts change.
void FitFixedTexts(QWidget *window);
