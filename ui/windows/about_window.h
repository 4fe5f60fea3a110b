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
    QLineEdit *Текст2;
    QLineEdit *Текст1;
    QPushButton *Комманда1;
    QLabel *Изображение1;
    FittingLabel *Метка4;
    FittingLabel *Метка3;
    FittingLabel *Метка2;
    FittingLabel *Метка1;
};
