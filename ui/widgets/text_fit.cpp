// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "widgets/text_fit.h"

#include <QCache>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTextStream>
#include <QVarLengthArray>

#include <cmath>
#include <limits>

namespace {

// Where the glyphs land, as InkRect describes it, worked out afresh.
QRectF LayOutInk(const QString &text, const QFont &font, const QRectF &room, int flags,
                 const QPaintDevice *device)
{
    // Lines are broken and stacked as drawText does: one line height apart with the font's
    // leading between them, the block aligned in the room, and each line aligned on its own.
    const QFontMetricsF metrics(font, device);
    const bool wrap = flags & Qt::TextWordWrap;
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const qreal leading = metrics.leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Unwrapped, a line is as long as its text.
        line.setLineWidth(wrap ? room.width() : qreal(std::numeric_limits<int>::max()));
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    qreal top = room.top();
    if (flags & Qt::AlignBottom)
        top += room.height() - height;
    else if (flags & Qt::AlignVCenter)
        top += (room.height() - height) / 2;

    QRectF ink;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        const qreal spare = room.width() - line.naturalTextWidth();
        qreal left = room.left();
        if (flags & Qt::AlignRight)
            left += spare;
        else if (flags & Qt::AlignHCenter)
            left += spare / 2;
        const QRectF glyphs = OutlineBounds(text.mid(line.textStart(), line.textLength()), font);
        if (!glyphs.isEmpty())
            ink |= glyphs.translated(left, top + line.y() + line.ascent());
    }
    return ink;
}

} // namespace

QRectF OutlineBounds(const QString &text, const QFont &font)
{
    QPainterPath outline;
    outline.addText(QPointF(), font, text);
    return outline.boundingRect();
}

QRectF InkRect(const QString &text, const QFont &font, const QRectF &room, int flags,
               const QPaintDevice *device)
{
    // A window is built anew at every opening and fits the same texts in the same fonts and
    // rooms again; laying them out and reading their outlines is most of what it costs. The
    // answer depends on nothing else than what the key holds, the device only through its
    // resolution.
    static QCache<QString, QRectF> known(1024);
    QString key;
    QTextStream stream(&key);
    stream.setRealNumberPrecision(17);
    stream << font.key() << '|' << room.x() << ',' << room.y() << ',' << room.width() << ','
           << room.height() << '|' << flags << '|' << device->logicalDpiX() << ','
           << device->logicalDpiY() << ',' << device->devicePixelRatioF() << '|' << text;
    if (const QRectF *ink = known.object(key))
        return *ink;
    const QRectF ink = LayOutInk(text, font, room, flags, device);
    known.insert(key, new QRectF(ink));
    return ink;
}

bool InkSurelyBelow(const QString &text, const QFont &font, const QRectF &room, int flags,
                    const QPaintDevice *device, qreal limit)
{
    // Laying the text out would shape it, reading the face's tables of substitutions and
    // positions, and outline it, setting the face to another size for every glyph: most of what
    // a fit costs, here for labels that are often empty yet. For the letters these texts hold,
    // shaping substitutes no glyph and raises none. The font as it is drawn, so that where this
    // does not settle it, InkRect reads the same face and loads no other: each new font costs
    // the system's font configuration a search through every face it knows.
    const QRawFont face = QRawFont::fromFont(font);
    if (!face.isValid())
        return false;
    for (const char32_t letter : text.toUcs4()) {
        if (!face.supportsCharacter(letter))
            return false;
    }

    const QFontMetricsF metrics(font, device);
    // A line is as high as the font's ascent and descent rounded up to a whole pixel.
    const qreal lineHeight = std::ceil(metrics.ascent() + metrics.descent());
    qreal lineTop = room.top();
    if (flags & Qt::AlignBottom)
        lineTop += room.height() - lineHeight;
    else if (flags & Qt::AlignVCenter)
        lineTop += (room.height() - lineHeight) / 2;
    // The glyphs' boxes are the hinted glyphs', which may lie up to a pixel off the unhinted
    // outlines InkRect judges. And a pixel for what might still raise a glyph drawn in a line
    // over its box alone.
    constexpr qreal margin = 2;
    const qreal baseline = lineTop + metrics.ascent() - margin;

    // The font header: the units per em at byte 18, the top of every glyph's box at byte 42,
    // both big-endian. A bold made up from the regular face is drawn a little larger than the
    // header says: by less than a sixteenth of the em.
    const QByteArray head = face.fontTable("head");
    constexpr qsizetype headSize = 54;
    if (head.size() >= headSize) {
        const auto word = [&head](qsizetype at) {
            return static_cast<quint16>((static_cast<quint8>(head.at(at)) << 8) |
                                        static_cast<quint8>(head.at(at + 1)));
        };
        const int unitsPerEm = word(18);
        const int top = static_cast<qint16>(word(42));
        const qreal em = face.pixelSize();
        if (unitsPerEm > 0 && baseline - (top * em / unitsPerEm + em / 16) >= limit)
            return true;
    }

    qreal highest = 0;
    for (const quint32 glyph : face.glyphIndexesForString(text))
        highest = qMin(highest, face.boundingRect(glyph).top());
    return baseline + highest >= limit;
}

bool InkInside(const QRectF &ink, const QRectF &bounds)
{
    return ink.isEmpty() ||
        bounds.adjusted(-InkFringe, -InkFringe, InkFringe, InkFringe).contains(ink);
}

QFont LargestFittingFont(const QFont &full, const std::function<bool(const QFont &)> &fits)
{
    if (fits(full))
        return full;
    QFont font = full;
    QVarLengthArray<qreal, 64> smaller;
    for (qreal size = full.pointSizeF() > 0 ? full.pointSizeF() : QFontInfo(full).pointSizeF();
         size - FitPointStep >= SmallestFitPointSize;)
        smaller.append(size -= FitPointStep);
    if (smaller.isEmpty())
        return font;
    // A text that fits at one size fits at the smaller ones too, so the sizes are halved down to
    // the largest that fits instead of being tried one by one from the top: each size tried loads
    // a font of its own and lays the text out in it.
    qsizetype tooLarge = -1;
    qsizetype fitting = smaller.size(); // none yet
    while (fitting - tooLarge > 1) {
        const qsizetype middle = (tooLarge + fitting) / 2;
        font.setPointSizeF(smaller[middle]);
        if (fits(font))
            fitting = middle;
        else
            tooLarge = middle;
    }
    font.setPointSizeF(smaller[qMin(fitting, smaller.size() - 1)]);
    return font;
}
