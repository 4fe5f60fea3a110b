// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// Fits the fixed texts of a window built in code, once its controls have their geometry: push
// button captions (a picture button's below its picture), frame titles and the text boxes'
// initial texts, each in the largest size of its font that keeps it whole (see text_fit.h),
// a frame's title also small enough that the frame's line, which a larger title moves down,
// stays clear above whatever its labels show; and for a text box that opens empty, whatever
// letters are typed into it, top to bottom.
// Labels fit themselves (see FittingLabel), since their texts change.
void FitFixedTexts(QWidget *window);
