// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QString>

// The embedded artwork, read with the decoder its file name names and no other. Left to
// itself, Qt tries every image plug-in on each PNG it opens, which loads all of them at start.
QPixmap LoadPicture(const QString &resourcePath);

// An icon from the given files, largest last, for instance a 32x32 button picture and its
// 64x64 twin for doubled screens.
QIcon LoadIcon(std::initializer_list<QString> resourcePaths);

// The same icon, but decoded only once it is drawn, and then its larger renditions only once
// something asks for more pixels than the first rendition has: a button's picture on a screen
// of scale 1 never needs its twin, nor a hidden button its picture.
QIcon LoadIconWhenDrawn(std::initializer_list<QString> resourcePaths);

// Makes the label a picture box: the picture at its natural size (that of the first file) from
// the box's top-left corner, cut off where the box ends, described for screen readers. The last
// file is a larger rendition of it, shown on screens of a larger scale.
void ShowPicture(QLabel *box, std::initializer_list<QString> resourcePaths,
                 const QString &description);
