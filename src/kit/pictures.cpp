#include "kit/pictures.h"

#include <QImageReader>

namespace tolvane {

QPixmap loadPicture(const QString& resourcePath)
{
    QImageReader reader(resourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace tolvane
