#pragma once

#include <QPixmap>
#include <QString>

namespace tolvane {

// One of the program's own PNG pictures, read by the built-in PNG reader
// alone: asking every image plugin whether it can read the file would load
// each of them, which costs more than the picture itself at start-up.
QPixmap loadPicture(const QString& resourcePath);

} // namespace tolvane
