// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The floor for any window that shows text: the empty window plus one push button and one label
// with Cyrillic text in the interface font, and nothing else.

#include "button_label.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    ShowButtonAndLabel(&window);
    window.show();
    return application.exec();
}
