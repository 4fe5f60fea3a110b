// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include "windows/query_box.h"

#include <QLineEdit>
#include <QWidget>

// The yardstick for a paste: Qt's own line edit with the query box's length limit and about its
// size, alone in a window of the main window's title and size. It cuts a long paste as Qt does
// and blinks its cursor whatever its length.
inline QWidget *PlainLineEditWindow()
{
    auto *window = new QWidget;
    window->setWindowTitle(QStringLiteral("Nomerograf 2.0"));
    window->setFixedSize(370, 274);
    auto *edit = new QLineEdit(window);
    edit->setObjectName(QStringLiteral("T"));
    edit->setMaxLength(QueryBox::LongestQuery);
    edit->setGeometry(16, 64, 209, 21);
    return window;
}
