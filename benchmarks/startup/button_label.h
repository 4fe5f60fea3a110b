// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Gives window what every yardstick's window shows: the main window's size and title, one push
// button and one label with Cyrillic text in the interface font. Returns the button.
inline QPushButton *ShowButtonAndLabel(QWidget *window)
{
    window->setWindowTitle(QStringLiteral("Nomerograf 2.0"));
    window->setFixedSize(370, 274);
    auto *button = new QPushButton(QStringLiteral("Показать"), window);
    button->setGeometry(240, 64, 113, 25);
    auto *label = new QLabel(QStringLiteral("Впишите код или название региона"), window);
    label->setGeometry(16, 16, 337, 33);
    return button;
}
