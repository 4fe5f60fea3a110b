/*
 * Paints a push button in layers: the style's bevel, the icon above a single line of caption, then
 * the focus frame. One style option, filled from the button's current state, supplies the
 * rectangles.
 */
#include "picture_button.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

PictureButton::PictureButton(const QString &caption, const QIcon &picture, QWidget *parent)
    : QPushButton(caption, parent)
{
    setIcon(picture);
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

    QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Picture and caption are both placed from content, so this one shift moves them together
    // while pressed or checked.
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        content.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }

    constexpr int gap = 1;
    const int captionHeight = option.fontMetrics.height();
    const int stackHeight = PictureSide + gap + captionHeight;
    // With a caption 15 high the stack is 32 + 1 + 15 = 48, so contents 60 high leave 6 above it.
    // In contents too short for it, the stack starts at their top and runs over the bottom.
    const int top = content.top() + qMax(0, (content.height() - stackHeight) / 2);

    const QRect pictureRect(content.left() + (content.width() - PictureSide) / 2, top, PictureSide,
                            PictureSide);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, pictureRect, Qt::AlignCenter, mode,
                 isChecked() ? QIcon::On : QIcon::Off);

    // bottom() is the picture's last row, top + 31, hence the extra 1.
    const QRect captionRect(content.left(), pictureRect.bottom() + 1 + gap, content.width(),
                            captionHeight);
    painter.drawItemText(captionRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         option.palette, isEnabled(), text(), QPalette::ButtonText);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        // Set after the copy, which brought in the whole button's rectangle.
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
