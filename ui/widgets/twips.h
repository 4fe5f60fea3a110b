// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

// Window and control geometry is written in twips, the unit the window layouts were designed
// in. These helpers are the one place that turns it into device-independent pixels; Qt's
// high-DPI scaling takes it from there on larger screens.
inline constexpr int TwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) noexcept
{
    return twips / TwipsPerPixel;
}

constexpr QRect TwipsRect(int left, int top, int width, int height) noexcept
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}
