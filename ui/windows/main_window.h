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
    PictureButton *Комманда5; // "Скрыть ": hides the help again; in "Помощь"'s place while shown
    PictureButton *Комманда4; // "Помощь": shows the help in the photographs' place
    PictureButton *Комманда3; // "О программе": opens the About window
    PictureButton *Комманда1; // "Список": opens the region list
    QPushButton *Комманда2;   // "Показать", the default button: answers the query in T
    QLineEdit *T;             // the query, a region's code or name
    QGroupBox *Рамка1;        // "Данные", the frame around the answer
    FittingLabel *M;          // the answer, in large blue letters
    QLabel *Изображение2;     // photograph of a minivan
    QLabel *Изображение1;     // photograph of a sedan
    FittingLabel *Метка1;     // the help text, in red, shown by "Помощь"
};
