#include "pictures.h"

#include <QFileInfo>
#include <QImageReader>

QPixmap LoadPicture(const QString &resourcePath)
{
    QImageReader reader(resourcePath, QFileInfo(resourcePath).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon LoadIcon(std::initializer_list<QString> resourcePaths)
{
    QIcon icon;
    for (const QString &path : resourcePaths)
        icon.addPixmap(LoadPicture(path));
    return icon;
}
