// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The floor for a window switch: the button-and-label window, whose button closes and destroys
// it and opens a new one built afresh, as the program's windows do, and nothing else.

#include "button_label.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace {

void Open();

void Switch(QWidget *window)
{
    window->hide();
    window->deleteLater();
    Open();
}

void Open()
{
    auto *window = new QWidget;
    QPushButton *button = ShowButtonAndLabel(window);
    QObject::connect(button, &QPushButton::clicked, window, [window] { Switch(window); });
    window->show();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Open();
    return application.exec();
}
