// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "widgets/pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

#include <iterator>
#include <memory>

namespace {

// A reader of the embedded picture with the decoder its file name names and no other.
std::unique_ptr<QImageReader> PictureReader(const QString &resourcePath)
{
    auto reader =
        std::make_unique<QImageReader>(resourcePath, QFileInfo(resourcePath).suffix().toLatin1());
    reader->setAutoDetectImageFormat(false);
    return reader;
}

} // namespace

QPixmap LoadPicture(const QString &resourcePath)
{
    // Every opening of a window shares the pictures decoded the first time, as QPixmap's own
    // loading does. Decoded afresh, each copy would be new to Qt, and the icon pixmaps Qt caches
    // for it would pile up in the pixmap cache, window after window, until the cache is full.
    QPixmap picture;
    if (QPixmapCache::find(resourcePath, &picture))
        return picture;
    picture = QPixmap::fromImage(PictureReader(resourcePath)->read());
    QPixmapCache::insert(resourcePath, picture);
    return picture;
}

QIcon LoadIcon(std::initializer_list<QString> resourcePaths)
{
    QIcon icon;
    for (const QString &path : resourcePaths)
        icon.addPixmap(LoadPicture(path));
    return icon;
}

void ShowPicture(QLabel *box, std::initializer_list<QString> resourcePaths,
                 const QString &description)
{
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The natural size is the first rendition's. At scale 1 that one is shown as it is; on a
    // larger scale the largest, as it is where it has just the pixels the screen has there,
    // else scaled to them smoothly.
    const qreal scale = box->devicePixelRatioF();
    if (scale <= 1) {
        box->setPixmap(LoadPicture(*resourcePaths.begin()));
    } else {
        // The first rendition's size is read from its header: it is not shown, so not decoded.
        const QSize natural = PictureReader(*resourcePaths.begin())->size();
        const QSize pixels = (QSizeF(natural) * scale).toSize();
        QPixmap shown = LoadPicture(*std::prev(resourcePaths.end()));
        if (shown.size() != pixels)
            shown = shown.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shown.setDevicePixelRatio(scale);
        box->setPixmap(shown);
    }
    box->setAccessibleName(description);
}
