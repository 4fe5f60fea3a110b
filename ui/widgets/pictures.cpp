// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "widgets/pictures.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStringList>

#include <iterator>
#include <memory>
#include <utility>

namespace {

// A reader of the embedded picture with the decoder its file name names and no other.
std::unique_ptr<QImageReader> PictureReader(const QString &resourcePath)
{
    auto reader =
        std::make_unique<QImageReader>(resourcePath, QFileInfo(resourcePath).suffix().toLatin1());
    reader->setAutoDetectImageFormat(false);
    return reader;
}

// Holds the icon LoadIcon would make, filling it as far as a request needs: with the first
// rendition alone while no request wants more pixels than it has, with all of them after. An
// icon chooses, for a request, the smallest rendition that has the pixels asked for, so the
// first alone answers every request it can answer exactly as all of them together would.
class WhenDrawnIconEngine : public QIconEngine
{
public:
    explicit WhenDrawnIconEngine(QStringList resourcePaths)
        : Paths(std::move(resourcePaths))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal scale = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        // The rectangle comes already aligned from QIcon::paint.
        For(QSizeF(rect.size()) * scale).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return For(size).actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return For(size).pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Whole().availableSizes(mode, state);
    }

    bool isNull() override { return Paths.isEmpty(); }

    QIconEngine *clone() const override { return new WhenDrawnIconEngine(*this); }

private:
    // The icon with whatever a request for that many pixels needs.
    QIcon &For(const QSizeF &pixels)
    {
        if (Decoded == 0 && !Paths.isEmpty()) {
            Icon.addPixmap(LoadPicture(Paths.constFirst()));
            Decoded = 1;
        }
        const QSizeF first = Icon.availableSizes().value(0);
        if (pixels.width() > first.width() || pixels.height() > first.height())
            return Whole();
        return Icon;
    }

    QIcon &Whole()
    {
        for (; Decoded < Paths.size(); ++Decoded)
            Icon.addPixmap(LoadPicture(Paths.at(Decoded)));
        return Icon;
    }

    QStringList Paths;
    QIcon Icon;
    qsizetype Decoded = 0;
};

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

QIcon LoadIconWhenDrawn(std::initializer_list<QString> resourcePaths)
{
    return QIcon(new WhenDrawnIconEngine(QStringList(resourcePaths)));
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
