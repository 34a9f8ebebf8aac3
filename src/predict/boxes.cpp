#include "predict/boxes.h"

#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/placement.h"
#include "kit/teampicker.h"
#include "kit/window_keys.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

namespace tolvane::predict {

QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QString& accessibleName,
                       double left, double top, double width, double height, bool red)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setTextMargins(1, 0, 1, 0);
    if (red)
        setTypedTextColour(box, TextColour::Red);
    setGeometryTwips(box, left, top, width, height);
    return box;
}

namespace {

constexpr int kLeftColumnGames = 8;
constexpr double kWeekRowStep = 360;

} // namespace

int weekColumn(int game)
{
    return game <= kLeftColumnGames ? 0 : 1;
}

double weekRowOffset(int game)
{
    return kWeekRowStep * ((game - 1) % kLeftColumnGames);
}

QLineEdit* makeWeekNameBox(QWidget* parent, const QString& name, const QString& accessibleName,
                           double left, double top)
{
    QLineEdit* box = makeTextBox(parent, name, accessibleName, left, top, 972, 288);
    fitTeamNames(box);
    // Enter confirms the name typed and moves on; it never saves the week.
    WindowKeys::setEnterMovesOn(box);
    return box;
}

QLabel* makeVersusLabel(QWidget* parent, const QString& name, double pointSize, double left,
                        double top, double width, double height)
{
    auto* label = new QLabel(QStringLiteral("VS"), parent);
    label->setObjectName(name);
    label->setFont(designFont(QStringLiteral("Book Antiqua"), pointSize, true));
    setTextColour(label, TextColour::Red);
    if (width > 0 && height > 0) {
        label->setAlignment(Qt::AlignCenter);
        setGeometryTwips(label, left, top, width, height);
    } else {
        label->adjustSize();
        label->move(twipsToPixels(left), twipsToPixels(top));
    }
    return label;
}

} // namespace tolvane::predict
