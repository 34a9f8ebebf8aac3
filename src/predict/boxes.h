#pragma once

#include <QString>
#include <QStringList>

class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace tolvane::predict {

// Small builders shared by the prediction windows, which place their controls
// at fixed positions given in twips within the client area.

// An ordinary editable text box; `red` gives it red text (the score boxes).
QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QString& accessibleName,
                       double left, double top, double width, double height, bool red = false);

// The week's games stand in two columns of rows: games 1 to 8 on the left,
// 9 to 15 on the right, each row 360 twips below the one before. For a game
// 1 to 15: its column (0 left, 1 right), and its row's distance in twips
// below the column's first row.
int weekColumn(int game);
double weekRowOffset(int game);

// A team name box of the week's rows, 972 x 288 twips, with a font at which
// every team name fits.
QLineEdit* makeWeekNameBox(QWidget* parent, const QString& name, const QString& accessibleName,
                           double left, double top);

// The red bold "VS" between two names, in the given point size, sized to its
// text unless a size is given.
QLabel* makeVersusLabel(QWidget* parent, const QString& name, double pointSize, double left,
                        double top, double width = 0, double height = 0);

} // namespace tolvane::predict
