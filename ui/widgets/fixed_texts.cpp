// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "widgets/fixed_texts.h"

#include "widgets/fitting_label.h"
#include "widgets/picture_button.h"
#include "widgets/text_fit.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

namespace {

// Qt's line edit keeps this much space between its frame and its text on either side.
constexpr int LineEditTextMargin = 2;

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

// What is typed into a box and what the labels show: the regions are asked for and named by
// their Russian names and by their codes.
const QString TypedLetters = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                            "абвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789-");

// Whether nothing a frame holds draws above limit: a control from its top; a label's line of
// text, aligned in the label as it aligns it, up to the tallest letter's ink in the largest size
// of its font (smaller sizes of it, centred or bottom-aligned, stay lower). A label's text is
// often not shown yet (the list window's labels are empty until a region is picked), and its
// face, which nothing draws then, is read only where the label's place does not settle it: a
// fitting label keeps its ink inside its room, whatever it is given to show (a text that fits
// at no size is cut in any case), so one whose room begins below limit is below it. Else its
// face's extent mostly settles it without laying the letters out.
bool NothingInsideAbove(const QGroupBox *box, qreal limit)
{
    if (box->height() < limit)
        return false;
    for (const QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const auto *label = qobject_cast<const QLabel *>(child);
        if (!label) {
            if (child->y() < limit)
                return false;
            continue;
        }
        const auto *fitting = dynamic_cast<const FittingLabel *>(label);
        const QRect room = label->contentsRect();
        if (fitting && child->y() + room.top() - InkFringe >= limit)
            continue;
        const QFont font = fitting ? fitting->fullFont() : label->font();
        const int flags = static_cast<int>(label->alignment()) & Qt::AlignVertical_Mask;
        if (InkSurelyBelow(TypedLetters, font, room, flags, label, limit - child->y()))
            continue;
        if (child->y() + InkRect(TypedLetters, font, room, flags, label).top() < limit)
            return false;
    }
    return true;
}

// The title whole inside the frame, and the frame's line, which the style moves down as the
// title's font grows, clear above what the frame holds: the frame's contents, which lie inside
// the line, begin no lower than the highest ink of what it holds.
bool GroupBoxTitleFits(const QGroupBox *box, const QFont &font)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    option.fontMetrics = QFontMetrics(font, box);
    const QStyle *style = box->style();
    const QRect title =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QRect contents =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    return InkInside(InkRect(box->title(), font, title, flags, box), box->rect()) &&
        NothingInsideAbove(box, contents.top());
}

// Where a line edit draws its text: inside its frame and margins.
QRect LineEditTextRect(const QLineEdit *edit, QStyleOptionFrame &option)
{
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
        ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
        : 0;
    option.state |= QStyle::State_Sunken;
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .marginsRemoved(edit->textMargins());
}

// The baseline of a line edit's text: Qt centres a line as high as the font's line, or as the
// text's own bounding box where that is higher.
int LineEditBaseline(const QRect &text, const QFontMetrics &metrics, int lineHeight)
{
    return text.top() + (text.height() - lineHeight + 1) / 2 + metrics.ascent();
}

bool LineEditTextFits(const QLineEdit *edit, const QFont &font)
{
    QStyleOptionFrame option;
    const QRect text = LineEditTextRect(edit, option);

    // Whole means shown from its first character to its last without scrolling, with room for
    // the cursor after it, and not cut at the top or bottom.
    const QFontMetricsF metrics(font, edit);
    const int cursor = edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, edit);
    const int used = qRound(metrics.horizontalAdvance(edit->text())) + 1 + cursor;
    if (used > text.width() - 2 * LineEditTextMargin)
        return false;
    const QFontMetrics lineMetrics(font, edit);
    const QRectF ink = OutlineBounds(edit->text(), font)
                           .translated(text.left() + LineEditTextMargin,
                                       LineEditBaseline(text, lineMetrics, lineMetrics.height()));
    // Across, the advance decides; up and down, the ink.
    return InkInside(ink, QRectF(ink.left(), text.top(), ink.width(), text.height()));
}

// Whether every letter typed into an empty box keeps whole from top to bottom, whatever else
// is typed with it. Across, a text longer than the box scrolls, as the user expects.
bool TypedTextFits(const QLineEdit *edit, const QFont &font)
{
    QStyleOptionFrame option;
    const QRect text = LineEditTextRect(edit, option);
    const QFontMetrics lineMetrics(font, edit);
    const QRectF letters = OutlineBounds(TypedLetters, font);
    // A text with tall and deep letters together may have a bounding box higher than the
    // font's line, and is then drawn higher up; one with deep letters alone is not. Both
    // placements must keep the highest and lowest ink inside.
    const int tallest = qMax(lineMetrics.boundingRect(TypedLetters).height(), lineMetrics.height());
    const QRectF bounds(text.left(), text.top(), 1, text.height());
    for (const int lineHeight : {lineMetrics.height(), tallest}) {
        const QRectF ink(text.left(),
                         LineEditBaseline(text, lineMetrics, lineHeight) + letters.top(), 1,
                         letters.height());
        if (!InkInside(ink, bounds))
            return false;
    }
    return true;
}

} // namespace

void FitFixedTexts(QWidget *window)
{
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (auto *pictureButton = dynamic_cast<PictureButton *>(control)) {
            pictureButton->FitCaption();
        } else if (auto *button = qobject_cast<QPushButton *>(control)) {
            FitControlFont(button, ButtonCaptionFits);
        } else if (auto *box = qobject_cast<QGroupBox *>(control)) {
            FitControlFont(box, GroupBoxTitleFits);
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            // A box that opens empty is there to be typed into.
            if (!edit->text().isEmpty())
                FitControlFont(edit, LineEditTextFits);
            else if (!edit->isReadOnly())
                FitControlFont(edit, TypedTextFits);
        }
    }
}
