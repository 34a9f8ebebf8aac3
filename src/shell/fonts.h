#pragma once

#include <QFont>
#include <QString>

namespace tolvane {

// A font of the named family at a design size. Where the family is not
// installed, a common font of the same kind stands in for it, so that no
// desktop substitutes a symbol font for a missing display face.
QFont designFont(const QString& family, double pointSize, bool bold = false);

} // namespace tolvane
