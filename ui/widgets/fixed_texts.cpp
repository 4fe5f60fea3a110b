// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "widgets/fixed_texts.h"

#include "widgets/picture_button.h"
#include "widgets/text_fit.h"

#include <QFontMetricsF>
#include <QGroupBox>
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
        } else if (auto *edit = qobject_cast<QLineEdit *>(control);
                   edit && !edit->text().isEmpty()) {
            FitControlFont(edit, LineEditTextFits);
        }
    }
}
