// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "pictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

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

// The Fusion style draws a frame's border from a PNG of its own, loaded through QPixmap by file
// name alone. QImageReader then opens every image plug-in installed (SVG, ICO, JPEG) to ask
// whether it reads the file before it tries its built-in PNG decoder. QPixmap looks in the
// pixmap cache first, under a key of the file's path, time, size and pixmap type (its own,
// unpublished; photographs_test checks that it still matches), so a picture put there under
// that key is what the style finds. Should the key change, the style simply reads it again.
const QString StylePicture = u":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"_s;

QString StylePictureKey(const QFileInfo &file)
{
    constexpr uint pixmapType = 0;
    return u"qt_pixmap"_s + file.absoluteFilePath() +
        CacheKeyHex(static_cast<uint>(file.lastModified().toSecsSinceEpoch())) +
        CacheKeyHex(static_cast<quint64>(file.size())) + CacheKeyHex(pixmapType);
}

// Pictures being decoded on a thread of their own until they are first asked for. Decoding
// makes QImages, which any thread may; the pixmaps the windows draw are made from them on the
// GUI thread.
class PicturesAhead
{
public:
    PicturesAhead() = default;
    // The program may end before a window asked for them (no display, say).
    ~PicturesAhead()
    {
        if (m_worker.joinable())
            m_worker.join();
    }

    PicturesAhead(const PicturesAhead &) = delete;
    PicturesAhead &operator=(const PicturesAhead &) = delete;

    void Start(const QStringList &paths)
    {
        if (m_worker.joinable())
            return;
        m_paths = paths;
        m_images.resize(paths.size());
        m_worker = std::thread([paths, images = m_images.data()] {
            for (qsizetype index = 0; index < paths.size(); ++index)
                images[index] = PictureReader(paths[index])->read();
        });
    }

    bool Holds(const QString &path) const { return m_worker.joinable() && m_paths.contains(path); }

    void Take()
    {
        if (!m_worker.joinable())
            return;
        m_worker.join();
        for (qsizetype index = 0; index < m_paths.size(); ++index) {
            const QPixmap picture = QPixmap::fromImage(std::move(m_images[index]));
            QPixmapCache::insert(m_paths[index], picture);
            if (m_paths[index] == StylePicture)
                QPixmapCache::insert(StylePictureKey(QFileInfo(StylePicture)), picture);
        }
        m_paths.clear();
        m_images.clear();
    }

private:
    std::thread m_worker;
    QStringList m_paths;
    std::vector<QImage> m_images;
};

PicturesAhead Ahead;

// The side of an icon's file at index: the first is side x side pixels, each further one twice
// the one before.
int RenditionSide(int side, qsizetype index)
{
    return side << index;
}

// How many of an icon's files drawing it pixels large reads: the first, and each next while the
// largest read is still smaller.
qsizetype FilesCovering(int side, qsizetype files, int pixels)
{
    qsizetype read = 1;
    while (read < files && RenditionSide(side, read - 1) < pixels)
        ++read;
    return qMin(read, files);
}

// An icon's files, read one by one as the sizes asked for need them. Until then it answers from
// what it was told: its size and that each further file doubles it.
class GrowingIconEngine : public QIconEngine
{
public:
    GrowingIconEngine(int side, QStringList paths)
        : m_side(side)
        , m_paths(std::move(paths))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QSizeF pixels = QSizeF(rect.size()) * painter->device()->devicePixelRatio();
        Read(pixels.toSize()).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Read(size).actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Read(size).pixmap(size, 1.0, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // Like Qt's own icons made of pixmaps: the sizes of the files, given for the normal,
        // unchecked state, and none for the others, which are drawn from those.
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (qsizetype index = 0; index < m_paths.size(); ++index)
                sizes.append(QSize(RenditionSide(m_side, index), RenditionSide(m_side, index)));
        }
        return sizes;
    }

    bool isNull() override { return m_paths.isEmpty(); }

    QString key() const override { return u"GrowingIconEngine"_s; }

    QIconEngine *clone() const override { return new GrowingIconEngine(*this); }

private:
    // The icon with the files read that a picture of the given pixels needs.
    const QIcon &Read(const QSize &pixels)
    {
        const qsizetype needed =
            FilesCovering(m_side, m_paths.size(), qMax(pixels.width(), pixels.height()));
        while (m_read < needed)
            m_icon.addPixmap(LoadPicture(m_paths[m_read++]));
        return m_icon;
    }

    int m_side;
    QStringList m_paths;
    qsizetype m_read = 0;
    QIcon m_icon;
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
    if (Ahead.Holds(resourcePath)) {
        Ahead.Take();
        if (QPixmapCache::find(resourcePath, &picture))
            return picture;
    }
    picture = QPixmap::fromImage(PictureReader(resourcePath)->read());
    QPixmapCache::insert(resourcePath, picture);
    return picture;
}

void DecodeAhead(const QStringList &resourcePaths)
{
    QStringList paths = resourcePaths;
    if (QFileInfo::exists(StylePicture))
        paths.append(StylePicture);
    Ahead.Start(paths);
}

void TakeDecodedPictures()
{
    Ahead.Take();
}

QIcon LoadIcon(int side, const QStringList &resourcePaths)
{
    return QIcon(new GrowingIconEngine(side, resourcePaths));
}

QStringList IconFilesDrawn(int side, const QStringList &resourcePaths, qreal scale)
{
    const int pixels = qCeil(side * scale);
    return resourcePaths.first(FilesCovering(side, resourcePaths.size(), pixels));
}

QString ShownRendition(const QStringList &resourcePaths, qreal scale)
{
    return scale <= 1 ? resourcePaths.front() : resourcePaths.back();
}

void ShowPicture(QLabel *box, const QStringList &resourcePaths, const QString &description)
{
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The natural size is the first rendition's. At scale 1 that one is shown as it is; on a
    // larger scale the largest, as it is where it has just the pixels the screen has there,
    // else scaled to them smoothly.
    const qreal scale = box->devicePixelRatioF();
    QPixmap shown = LoadPicture(ShownRendition(resourcePaths, scale));
    if (scale > 1) {
        // The first rendition's size is read from its header: it is not shown, so not decoded.
        const QSize natural = PictureReader(resourcePaths.front())->size();
        const QSize pixels = (QSizeF(natural) * scale).toSize();
        if (shown.size() != pixels)
            shown = shown.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shown.setDevicePixelRatio(scale);
    }
    box->setPixmap(shown);
    box->setAccessibleName(description);
}
