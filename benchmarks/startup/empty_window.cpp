// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The yardstick for the program's start: a Qt Widgets program that shows one empty window of
// the main window's size and title and does nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Nomerograf 2.0"));
    window.setFixedSize(370, 274);
    window.show();
    return application.exec();
}
