// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>

class QPaintDevice;

// The layouts give every text a fixed rectangle, sized for the classic 8 pt interface font.
// With the desktop's own font (up to 16 pt, any family, any scale) a text may need more room
// than it has. It is then drawn in a smaller size of its font: the largest, in quarter points,
// at which nothing it draws would be cut. What counts is the ink, the glyphs' own bounding
// boxes, not the line box: a row of digits has no descenders and so fits a rectangle lower
// than its line.
//
// These are answers about text alone; each control asks them of its own geometry.

inline constexpr qreal FitPointStep = 0.25;
inline constexpr qreal SmallestFitPointSize = 5.0;

// The glyphs' own outlines of a line of text in font, from the origin of its baseline. The font
// metrics' bounding boxes would do as well but for their rounding out to whole pixels, which
// makes a letter that starts a hair before its origin, as many capitals do, seem to overhang by
// a whole pixel.
QRectF OutlineBounds(const QString &text, const QFont &font);

// Where the glyphs of text land when QPainter::drawText(room, flags, text) draws it in font,
// for the text drawn on device. flags are drawText's alignment and wrapping flags.
QRectF InkRect(const QString &text, const QFont &font, const QRectF &room, int flags,
               const QPaintDevice *device);

// Whether the ink of text on one line, as InkRect finds it for the vertical flags given, surely
// lies no higher than limit: judged from the top of the tallest glyph the font's face has, read
// from its header, and where that does not settle it from the boxes of the letters of text one
// by one; in either case without laying the text out. Not sure where the face lacks a letter of
// text, which another face would draw, nor where neither settles it: InkRect can tell then.
bool InkSurelyBelow(const QString &text, const QFont &font, const QRectF &room, int flags,
                    const QPaintDevice *device, qreal limit);

// Less than this much ink over an edge, in pixels, is antialiasing fringe (a glyph whose outline
// starts a little before its origin, say), not a visible cut.
inline constexpr qreal InkFringe = 0.5;

// Whether that ink lies inside bounds, but for a fringe of less than InkFringe.
bool InkInside(const QRectF &ink, const QRectF &bounds);

// full itself when fits(full) holds; otherwise the largest smaller size of full, in
// FitPointStep steps, that fits; the smallest size tried when none does. fits must hold at every
// size below one where it holds.
QFont LargestFittingFont(const QFont &full, const std::function<bool(const QFont &)> &fits);

// Gives control the largest size of its font at which fits(control, font) holds, leaving the
// font as it is (inherited, not set) when the full size already fits.
template<typename Control, typename Fits> void FitControlFont(Control *control, Fits fits)
{
    const QFont full = control->font();
    const QFont fitted =
        LargestFittingFont(full, [&](const QFont &font) { return fits(control, font); });
    if (fitted.pointSizeF() != full.pointSizeF())
        control->setFont(fitted);
}
