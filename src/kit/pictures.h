#pragma once

#include <QPixmap>
#include <QString>

namespace tolvane {

// One of the program's own pictures, read by the reader its suffix names
// (".png", ".bmp") alone: asking every image plugin whether it can read the
// file would load each of them, which costs more than the picture itself at
// start-up. The splash's pictures are bitmaps (see resources/make-images.sh).
QPixmap loadPicture(const QString& resourcePath);

} // namespace tolvane
