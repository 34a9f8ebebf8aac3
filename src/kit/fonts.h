#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QWidget;

namespace tolvane {

// A font of the named family at a design size. Where the family is not
// installed, a common font of the same kind stands in for it, so that no
// desktop substitutes a symbol font for a missing display face.
QFont designFont(const QString& family, double pointSize, bool bold = false);

// The face most windows were designed with ("MS Sans Serif") at a size.
QFont formFont(double pointSize, bool bold = false);

// The font at its own point size or smaller, down to 6 pt, at which each of
// the texts is at most `width` pixels wide. The design sizes were made for
// narrower fonts than many desktops have; names must not be cut off.
QFont fittingFont(const QFont& font, const QStringList& texts, int width);

// Makes every team name of the roster fit a name box, or the entries of a
// team list, without being cut off.
void fitTeamNames(QLineEdit* box);
void fitTeamNames(QListWidget* list);

// The same font in bold: a heading, a sum, a line that stands out.
QFont boldFont(QFont font);

// Shows a label's (or any widget's) text in bold.
void setBoldText(QWidget* widget);

} // namespace tolvane
