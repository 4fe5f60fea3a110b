// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

// The object names the windows give themselves and their controls, one table a window, each
// under what the control is there: the names are the program's own and say nothing of that
// ("Комманда1" is "Список" in the main window, "Обратно" in the list window and "ОК" in the
// About window). ui/windows/*.h say the same beside each member.

#include <QString>
#include <QTest>

// One object name, given as the tests have always given names: as a QString to find a control
// by or compare with, and as a C string where a loop over names also prints them in messages.
struct ControlName
{
    const char *Utf8;

    constexpr operator const char *() const { return Utf8; }
    operator QString() const { return QString::fromUtf8(Utf8); }

    // An object name compared with one, in QCOMPARE too.
    friend bool operator==(const QString &text, ControlName name) { return text == QString(name); }
    friend char *toString(ControlName name) { return qstrdup(name.Utf8); }
};

// A test's data column of names is a QString column.
inline QTestData &operator<<(QTestData &data, ControlName name)
{
    return data << QString(name);
}

// Форма1: a region's code or name in, its name or code out.
namespace main_window {
inline constexpr ControlName Form {"Форма1"};
inline constexpr ControlName Hide {"Комманда5"};    // "Скрыть "
inline constexpr ControlName Help {"Комманда4"};    // "Помощь"
inline constexpr ControlName ToAbout {"Комманда3"}; // "О программе"
inline constexpr ControlName ToList {"Комманда1"};  // "Список"
inline constexpr ControlName Show {"Комманда2"};    // "Показать", the default button
inline constexpr ControlName Query {"T"};
inline constexpr ControlName Frame {"Рамка1"}; // "Данные", around Answer
inline constexpr ControlName Answer {"M"};
inline constexpr ControlName Minivan {"Изображение2"};
inline constexpr ControlName Sedan {"Изображение1"};
inline constexpr ControlName HelpText {"Метка1"};
} // namespace main_window

// Форма2: every region, and the one picked with its code.
namespace list_window {
inline constexpr ControlName Form {"Форма2"};
inline constexpr ControlName Hide {"Комманда3"}; // "Скрыть "
inline constexpr ControlName Help {"Комманда2"}; // "Помощь"
inline constexpr ControlName Back {"Комманда1"}; // "Обратно"
inline constexpr ControlName Frame {"Рамка1"};   // "Данные", around PickedName and PickedCode
inline constexpr ControlName PickedName {"Label3"};
inline constexpr ControlName PickedCode {"Label4"};
inline constexpr ControlName Regions {"List1"};
inline constexpr ControlName HelpText {"Метка1"};
} // namespace list_window

// Форма3: the program's name, version and purpose, and its author's addresses.
namespace about_window {
inline constexpr ControlName Form {"Форма3"};
inline constexpr ControlName Email {"Текст2"};
inline constexpr ControlName HomePage {"Текст1"};
inline constexpr ControlName Ok {"Комманда1"}; // "ОК", back to the main window
inline constexpr ControlName Minivan {"Изображение1"};
inline constexpr ControlName Version {"Метка4"};     // "Version 2.0"
inline constexpr ControlName Author {"Метка3"};      // "Автор: Зорвельд"
inline constexpr ControlName ProgramName {"Метка2"}; // "Nomerograf"
inline constexpr ControlName Purpose {"Метка1"};
} // namespace about_window
