// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The floor for any window that shows text: the empty window plus one push button and one label
// with Cyrillic text in the interface font, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Nomerograf 2.0"));
    window.setFixedSize(370, 274);
    auto *button = new QPushButton(QStringLiteral("Показать"), &window);
    button->setGeometry(240, 64, 113, 25);
    auto *label = new QLabel(QStringLiteral("Впишите код или название региона"), &window);
    label->setGeometry(16, 16, 337, 33);
    window.show();
    return application.exec();
}
