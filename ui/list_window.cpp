/*
 * Builds a bare titled frame with only a close button; the load step is empty.
 */
#include "list_window.h"

#include "window_frame.h"

Форма2::Форма2(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Форма2"));
    setWindowTitle(QStringLiteral("Список"));
    ApplyWindowFrame(this, {3360, 3075, 5655, 4455, TitleBar::CloseOnly, false});
}

void Форма2::Форма2Load() { }
