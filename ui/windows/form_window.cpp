// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "windows/form_window.h"

#include "desktop/light_surface.h"
#include "widgets/fixed_texts.h"

#include <QWidget>

void PrepareForm(QWidget *window, const FormLook &look)
{
    window->setObjectName(look.Name);
    window->setWindowTitle(look.Title);
    if (!look.Icon.isNull())
        window->setWindowIcon(look.Icon);
    ApplyWindowFrame(window, look.Frame);
    KeepSurfaceLight(window);
}

void FinishForm(QWidget *window, std::initializer_list<QWidget *> tabOrder)
{
    FitFixedTexts(window);

    QWidget *previous = nullptr;
    for (QWidget *control : tabOrder) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    if (tabOrder.size() > 0)
        (*tabOrder.begin())->setFocus();
}
