// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "widgets/picture_button.h"

#include "widgets/pictures.h"
#include "widgets/text_fit.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

using namespace Qt::StringLiterals;

namespace {

// Painting and measuring share one geometry: Arrange places picture and caption, paintEvent draws
// there, and CaptionFits tests the caption's ink there for each size FitCaption tries. These flags
// belong to that agreement: if drawing and measuring used different ones, a caption found to fit
// could still be cut.
constexpr int CaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;

} // namespace

PictureButton::PictureButton(const QString &caption, QStringView picture, QWidget *parent)
    : QPushButton(caption, parent)
{
    setIcon(LoadIconWhenDrawn({u":/%1.png"_s.arg(picture), u":/%1@2x.png"_s.arg(picture)}));
    setIconSize(QSize(PictureSide, PictureSide));
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    // The style draws the button face; picture and caption are stacked by hand because
    // QPushButton only knows how to put them side by side.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const Stack stack = Arrange(option, option.fontMetrics);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, stack.Picture, Qt::AlignCenter, mode,
                 isChecked() ? QIcon::On : QIcon::Off);

    painter.drawItemText(stack.Caption, CaptionFlags, option.palette, isEnabled(), text(),
                         QPalette::ButtonText);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the base part is assigned, for the state and palette; its rectangle is the whole
        // button's, so the next line replaces it.
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

PictureButton::Stack PictureButton::Arrange(const QStyleOptionButton &option,
                                            const QFontMetrics &metrics) const
{
    QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        content.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }

    constexpr int gap = 1;
    const int captionHeight = metrics.height();
    const int stackHeight = PictureSide + gap + captionHeight;
    const int top = content.top() + qMax(0, (content.height() - stackHeight) / 2);

    Stack stack;
    stack.Picture =
        QRect(content.left() + (content.width() - PictureSide) / 2, top, PictureSide, PictureSide);
    const int belowPicture = stack.Picture.bottom() + 1;
    stack.Caption = QRect(content.left(), belowPicture + gap, content.width(), captionHeight);
    // A tall letter may reach into the gap, as long as it stays clear of the picture. Below
    // and beside, the ink keeps the style's margin between a label and the frame (half of it
    // on each side, as the style sizes a button around its label): the contents may reach the
    // frame's lines (Fusion's do), and a descender there reads as cut.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) / 2;
    const QRect inside =
        option.rect.adjusted(frame + margin, frame + margin, -frame - margin, -frame - margin);
    stack.CaptionRoom = QRect(content.left(), belowPicture, content.width(),
                              qMax(0, content.bottom() + 1 - belowPicture))
                            .intersected(QRect(inside.left(), belowPicture, inside.width(),
                                               qMax(0, inside.bottom() + 1 - belowPicture)));
    return stack;
}

// The search starts from the button's present font and only goes down, so a later call cannot
// bring back a larger size.
void PictureButton::FitCaption()
{
    FitControlFont(this, [](const PictureButton *button, const QFont &font) {
        return button->CaptionFits(font);
    });
}

bool PictureButton::CaptionFits(const QFont &font) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Measured with the candidate font, since the option's metrics are the current font's and the
    // caption's height moves the whole stack.
    const Stack stack = Arrange(option, QFontMetrics(font, this));
    return InkInside(InkRect(text(), font, stack.Caption, CaptionFlags, this), stack.CaptionRoom);
}
