// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "pictures.h"

#include <QDateTime>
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

// A number as QPixmap writes it into its cache keys: each byte, from the lowest, as two
// hexadecimal digits, the lower first.
template<typename Number> QString CacheKeyHex(Number value)
{
    QString digits;
    for (std::size_t index = 0; index < sizeof(value); ++index) {
        const unsigned byte = (value >> (8 * index)) & 0xffU;
        digits += QLatin1Char("0123456789abcdef"[byte & 0xfU]);
        digits += QLatin1Char("0123456789abcdef"[byte >> 4]);
    }
    return digits;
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

void PreloadStylePictures()
{
    // The Fusion style draws a frame's border from a PNG of its own, loaded through QPixmap by
    // file name alone. QImageReader then opens every image plug-in installed (SVG, ICO, JPEG) to
    // ask whether it reads the file before it tries its built-in PNG decoder. QPixmap looks in
    // the pixmap cache first, under a key of the file's path, time, size and pixmap type (its
    // own, unpublished; photographs_test checks that it still matches), so the picture decoded
    // here is what the style finds. Should the key change, the style simply reads it again.
    const QString path =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QFileInfo file(path);
    if (!file.exists())
        return;
    constexpr uint pixmapType = 0;
    const QString key = QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
        CacheKeyHex(static_cast<uint>(file.lastModified().toSecsSinceEpoch())) +
        CacheKeyHex(static_cast<quint64>(file.size())) + CacheKeyHex(pixmapType);
    QPixmapCache::insert(key, LoadPicture(path));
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
