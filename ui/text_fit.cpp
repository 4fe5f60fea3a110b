// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "text_fit.h"

#include "picture_button.h"

#include <QCache>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextLayout>
#include <QTextStream>

#include <limits>

namespace {

// Qt's line edit keeps this much space between its frame and its text on either side.
constexpr int LineEditTextMargin = 2;

// The glyphs' own outlines, from the origin of the text's baseline. The font metrics' bounding
// boxes would do as well but for their rounding out to whole pixels, which makes a letter that
// starts a hair before its origin, as many capitals do, seem to overhang by a whole pixel.
QRectF OutlineBounds(const QString &text, const QFont &font)
{
    QPainterPath outline;
    outline.addText(QPointF(), font, text);
    return outline.boundingRect();
}

bool ButtonCaptionFits(const QPushButton *button, const QFont &font)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    option.fontMetrics = QFontMetrics(font, button);
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    return InkInside(InkRect(button->text(), font, contents, flags, button), contents);
}

bool GroupBoxTitleFits(const QGroupBox *box, const QFont &font)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    option.fontMetrics = QFontMetrics(font, box);
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    return InkInside(InkRect(box->title(), font, title, flags, box), box->rect());
}

bool LineEditTextFits(const QLineEdit *edit, const QFont &font)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
        ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
        : 0;
    option.state |= QStyle::State_Sunken;
    const QRect text = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins());

    // Whole means shown from its first character to its last without scrolling, with room for
    // the cursor after it, and not cut at the top or bottom.
    const QFontMetricsF metrics(font, edit);
    const int cursor = edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, edit);
    const int used = qRound(metrics.horizontalAdvance(edit->text())) + 1 + cursor;
    if (used > text.width() - 2 * LineEditTextMargin)
        return false;
    const QFontMetrics lineMetrics(font, edit);
    const int lineTop = text.top() + (text.height() - lineMetrics.height() + 1) / 2;
    const QRectF ink =
        OutlineBounds(edit->text(), font)
            .translated(text.left() + LineEditTextMargin, lineTop + lineMetrics.ascent());
    // Across, the advance decides; up and down, the ink.
    return InkInside(ink, QRectF(ink.left(), text.top(), ink.width(), text.height()));
}

// Gives control the largest size of its font at which fits holds, leaving the font as it is
// (inherited, not set) when the full size already fits.
template<typename Control, typename Fits> void FitControl(Control *control, Fits fits)
{
    const QFont full = control->font();
    const QFont fitted =
        LargestFittingFont(full, [&](const QFont &font) { return fits(control, font); });
    if (fitted.pointSizeF() != full.pointSizeF())
        control->setFont(fitted);
}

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

bool InkInside(const QRectF &ink, const QRectF &bounds)
{
    // Less than half a pixel over the edge is antialiasing fringe (a glyph whose outline starts
    // a little before its origin, say), not a visible cut.
    constexpr qreal fringe = 0.5;
    return ink.isEmpty() || bounds.adjusted(-fringe, -fringe, fringe, fringe).contains(ink);
}

QFont LargestFittingFont(const QFont &full, const std::function<bool(const QFont &)> &fits)
{
    if (fits(full))
        return full;
    QFont font = full;
    qreal size = full.pointSizeF() > 0 ? full.pointSizeF() : QFontInfo(full).pointSizeF();
    while (size - FitPointStep >= SmallestFitPointSize) {
        size -= FitPointStep;
        font.setPointSizeF(size);
        if (fits(font))
            break;
    }
    return font;
}

void FitFixedTexts(QWidget *window)
{
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (auto *pictureButton = dynamic_cast<PictureButton *>(control)) {
            FitControl(pictureButton, [](const PictureButton *button, const QFont &font) {
                return button->CaptionFits(font);
            });
        } else if (auto *button = qobject_cast<QPushButton *>(control)) {
            FitControl(button, ButtonCaptionFits);
        } else if (auto *box = qobject_cast<QGroupBox *>(control)) {
            FitControl(box, GroupBoxTitleFits);
        } else if (auto *edit = qobject_cast<QLineEdit *>(control);
                   edit && !edit->text().isEmpty()) {
            FitControl(edit, LineEditTextFits);
        }
    }
}
