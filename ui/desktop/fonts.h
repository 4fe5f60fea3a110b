// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QString>

// The window layouts name the classic Windows bitmap faces. Where a machine lacks them, a
// face with Cyrillic of the same kind and size stands in: Liberation (metric twins of the
// Windows core faces) first, or the program's own cut-down copies of them where it carries
// them (in the browser, under families of their own), DejaVu after them.
inline const QString MsSerif = QStringLiteral("MS Serif");
inline const QString MsSansSerif = QStringLiteral("MS Sans Serif");

// The font a layout asks for, in the first of its face and the stand-ins that is installed.
// weight is on Qt's 100-900 scale (400 regular, 700 bold).
QFont LayoutFont(const QString &family, qreal pointSize, int weight);
