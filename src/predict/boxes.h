#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace tolvane::predict {

// Small builders shared by the prediction windows, which place their controls
// at fixed positions given in twips within the client area.

void setGeometryTwips(QWidget* widget, double left, double top, double width, double height);

// An ordinary editable text box; `red` gives it red text (the score boxes).
QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QString& accessibleName,
                       double left, double top, double width, double height, bool red = false);

// The red bold "VS" between two names, in the given point size, sized to its
// text unless a size is given.
QLabel* makeVersusLabel(QWidget* parent, const QString& name, double pointSize, double left,
                        double top, double width = 0, double height = 0);

// Window flags of a fixed window whose frame shows only the caption, without
// any button, so that it closes only through its own controls.
Qt::WindowFlags captionOnlyFlags();

} // namespace tolvane::predict
