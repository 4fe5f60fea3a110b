/*
 * Names the About window, titles it and gives it a caption-only frame.
 */
#include "about_window.h"

#include "window_frame.h"

Форма3::Форма3(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Форма3"));
    setWindowTitle(QStringLiteral("О программе!"));
    ApplyWindowFrame(this, {3105, 3330, 5205, 3720, TitleBar::CaptionOnly, true});
}
