// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The embedded artwork, read with the decoder its file name names and no other. Left to
// itself, Qt tries every image plug-in on each PNG it opens, which loads all of them at start.
QPixmap LoadPicture(const QString &resourcePath);

// Starts decoding the given pictures on a thread of their own, together with the picture Qt's
// own style draws frames with, while the first window is built: most of that time goes to the
// toolkit setting up its fonts, and the pictures are then ready when the window asks for them.
// Run once, after the application object exists; the style's picture is read so that painting a
// frame loads no plug-in.
void DecodeAhead(const QStringList &resourcePaths);

// Waits for the pictures decoded ahead and hands them to the pixmap cache, where LoadPicture
// and the style find them. LoadPicture does this itself when it is asked for one of them; the
// shell does it before a window is first shown, since the style may not ask before it paints.
void TakeDecodedPictures();

// An icon side x side pixels large from the given files: the first of that size, each further
// one twice the size of the one before, for screens of a larger scale. A file is read when the
// icon is first drawn at, or asked for, a size that needs it, not before: a hidden button does
// not read its picture, and a screen of scale 1 none of the larger ones.
QIcon LoadIcon(int side, const QStringList &resourcePaths);

// The files of such an icon that drawing it at its size on a screen of the given scale reads.
QStringList IconFilesDrawn(int side, const QStringList &resourcePaths, qreal scale);

// Makes the label a picture box: the picture at its natural size (that of the first file) from
// the box's top-left corner, cut off where the box ends, described for screen readers. The last
// file is a larger rendition of it, shown on screens of a larger scale.
void ShowPicture(QLabel *box, const QStringList &resourcePaths, const QString &description);

// The file ShowPicture shows from those given, on a screen of the given scale.
QString ShownRendition(const QStringList &resourcePaths, qreal scale);
