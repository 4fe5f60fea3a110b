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
    PictureButton *Комманда3; // "Скрыть ": hides the help again; enabled only while it is shown
    PictureButton *Комманда2; // "Помощь": shows the help; disabled while it is shown
    PictureButton *Комманда1; // "Обратно": back to the main window
    QGroupBox *Рамка1;        // "Данные", the frame around the region picked
    FittingLabel *Label3;     // the name of the region picked, in green
    FittingLabel *Label4;     // its code, in large dark red letters
    QListWidget *List1;       // every region by name, in the table's order
    FittingLabel *Метка1;     // the help text, in blue, above the list, shown by "Помощь"
};
