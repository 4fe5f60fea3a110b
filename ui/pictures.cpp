#include "pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

QPixmap LoadPicture(const QString &resourcePath)
{
    // Every opening of a window shares the pictures decoded the first time, as QPixmap's own
    // loading does. Decoded afresh, each copy would be new to Qt, and the icon pixmaps Qt caches
    // for it would pile up in the pixmap cache, window after window, until the cache is full.
    QPixmap picture;
    if (QPixmapCache::find(resourcePath, &picture))
        return picture;
    QImageReader reader(resourcePath, QFileInfo(resourcePath).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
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
    const QSize natural = LoadPicture(*resourcePaths.begin()).size();
    // At scale 1 this is the first file itself; between renditions the next larger one is
    // scaled down smoothly.
    box->setPixmap(LoadIcon(resourcePaths).pixmap(natural, box->devicePixelRatioF()));
    box->setAccessibleName(description);
}
