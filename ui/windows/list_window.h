// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class FittingLabel;
class PictureButton;
class QGroupBox;
class QListWidget;

// The region list window: every region by name; the one picked is shown with its code.
class Форма2 : public QWidget
{
public:
    explicit Форма2(QWidget *parent = nullptr);

    // The load step, run by the shell once the window is built and before it is shown.
    void Форма2Load();

private:
    // The user's events, connected by pointer to member: the class has no Q_OBJECT (and so no
    // slots) because moc cannot read its Cyrillic name.
    void List1Click();
    void Комманда2Click();
    void Комманда3Click();
    void Комманда1Click();

private:
    // Declared, and so created, in the window's stacking order: later controls lie on top.
    PictureButton *Комманда3;
    PictureButton *Комманда2;
    PictureButton *Комманда1;
    QGroupBox *Рамка1;
    FittingLabel *Label3;
    FittingLabel *Label4;
    QListWidget *List1;
    FittingLabel *Метка1;
};
