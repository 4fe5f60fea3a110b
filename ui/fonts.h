// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QString>

#include <thread>

// The window layouts name the classic Windows bitmap faces. Where a machine lacks them, a
// face with Cyrillic of the same kind and size stands in: Liberation (metric twins of the
// Windows core faces) first, DejaVu after it.
inline const QString MsSerif = QStringLiteral("MS Serif");
inline const QString MsSansSerif = QStringLiteral("MS Sans Serif");

// Registers the stand-ins; run once, before any layout font is first resolved.
void RegisterFontStandIns();

// The font a layout asks for. weight is on Qt's 100-900 scale (400 regular, 700 bold).
QFont LayoutFont(const QString &family, qreal pointSize, int weight);

// Reads the system's font configuration on a thread of its own, begun as the object is made.
// The first text the program measures makes fontconfig parse its dozens of files and
// map the caches of every font folder, a large part of the start; begun before the
// application object, that is done while Qt connects to the display. The configuration is the
// process's own, so Qt finds it read.
class FontConfigurationReader
{
public:
    FontConfigurationReader();
    ~FontConfigurationReader();

    // Waits for the thread to end (as destroying the object does). Once the application object
    // exists, Qt may start helper processes (D-Bus starting a session bus for the accessibility
    // bridge, where the desktop has none); a process forked while another thread holds a lock
    // can hang before it starts the helper, and the program with it.
    void Finish();

    FontConfigurationReader(const FontConfigurationReader &) = delete;
    FontConfigurationReader &operator=(const FontConfigurationReader &) = delete;

private:
    std::thread m_reader;
};
