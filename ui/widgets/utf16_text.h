// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

// The lookup library's texts and Qt's are both UTF-16, so they pass between the two as views of
// the same code units, without transcoding.
inline QString ToQString(std::u16string_view text)
{
    return QStringView(text).toString();
}

inline std::u16string_view ToUtf16(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}
