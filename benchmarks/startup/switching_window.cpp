// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// The floor for a window switch: the button-and-label window, whose button closes and destroys
// it and opens a new one built afresh, as the program's windows do, and nothing else.

#include <QApplication>
#include <QLabel>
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
    window->setWindowTitle(QStringLiteral("Nomerograf 2.0"));
    window->setFixedSize(370, 274);
    auto *button = new QPushButton(QStringLiteral("Показать"), window);
    button->setGeometry(240, 64, 113, 25);
    auto *label = new QLabel(QStringLiteral("Впишите код или название региона"), window);
    label->setGeometry(16, 16, 337, 33);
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
