/*
 * Builds a QFont from a family name, falling back on words in that name when the family is not
 * installed.
 */
#include "shell/fonts.h"

#include <QFontDatabase>

namespace tolvane {

QFont designFont(const QString& family, double pointSize, bool bold)
{
    QFont font;
    if (QFontDatabase::hasFamily(family)) {
        font.setFamily(family);
    } else {
        // The match is case-sensitive: "Book Antiqua" counts as serif, while a name without these
        // words gets the desktop's general font.
        const bool serif = family.contains(QLatin1String("Antiqua"))
            || family.contains(QLatin1String("Roman")) || family.contains(QLatin1String("Algerian"));
        font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
        font.setFamily(serif ? QStringLiteral("DejaVu Serif")
                             : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace tolvane
