// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class FittingLabel;
class PictureButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window: a region code or name typed into T is answered in M. It behaves as a dialog
// (a default button, Enter) but is no QDialog: under native Wayland weston never shows one.
class Форма1 : public QWidget
{
public:
    explicit Форма1(QWidget *parent = nullptr);
    ~Форма1() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The user's events, connected by pointer to member: the class has no Q_OBJECT (and so no
    // slots) because moc cannot read its Cyrillic name.
    void FocusChanged(QWidget *old, QWidget *now);
    void Комманда2Click();
    void Комманда4Click();
    void Комманда5Click();
    void Комманда1Click();
    void Комманда3Click();

private:
    // Declared, and so created, in the window's stacking order: later controls lie on top.
    PictureButton *Комманда5;
    PictureButton *Комманда4;
    PictureButton *Комманда3;
    PictureButton *Комманда1;
    QPushButton *Комманда2;
    QLineEdit *T;
    QGroupBox *Рамка1;
    FittingLabel *M;
    QLabel *Изображение2;
    QLabel *Изображение1;
    FittingLabel *Метка1;
};
