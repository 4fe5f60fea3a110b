// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "windows/help_pair.h"

#include "widgets/fitting_label.h"

#include <QPushButton>
#include <QString>

void SetUpHelp(FittingLabel *label, const QString &text, QPushButton *hide)
{
    label->setAlignment(Qt::AlignCenter);
    label->setText(text);
    label->hide();
    // Spoken without the caption's trailing space.
    hide->setAccessibleName(QStringLiteral("Скрыть"));
    hide->setAccessibleDescription(text);
}

void HandFocusBack(QPushButton *hide, QPushButton *help)
{
    if (hide->hasFocus())
        help->setFocus(Qt::OtherFocusReason);
}
