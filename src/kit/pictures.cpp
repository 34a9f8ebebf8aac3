/*
 * Decodes an image file into a pixmap, which is null when reading fails.
 */
#include "kit/pictures.h"

#include <QImageReader>

namespace tolvane {

QPixmap loadPicture(const QString& resourcePath)
{
    // Takes what follows the last dot: "a.b.png" gives "png".
    const QByteArray format = resourcePath.section(QLatin1Char('.'), -1).toLatin1();
    QImageReader reader(resourcePath, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace tolvane
