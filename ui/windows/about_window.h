// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class FittingLabel;
class QLabel;
class QLineEdit;
class QPushButton;

// The About window: the program's name, version and purpose, and how to reach its author.
class Форма3 : public QWidget
{
public:
    explicit Форма3(QWidget *parent = nullptr);

private:
    // The user's events, connected by pointer to member: the class has no Q_OBJECT (and so no
    // slots) because moc cannot read its Cyrillic name.
    void Комманда1Click();

private:
    // Declared, and so created, in the window's stacking order: later controls lie on top.
    QLineEdit *Текст2;      // the author's e-mail address, in blue, in a text box
    QLineEdit *Текст1;      // the author's home page, in red, in a text box
    QPushButton *Комманда1; // "ОК": back to the main window
    QLabel *Изображение1;   // photograph of a minivan
    FittingLabel *Метка4;   // "Version 2.0"
    FittingLabel *Метка3;   // "Автор: Зорвельд"
    FittingLabel *Метка2;   // "Nomerograf", the program's name, in large blue letters
    FittingLabel *Метка1;   // what the program is for
};
