#include "predict/boxes.h"

#include "shell/placement.h"

#include <QLabel>
#include <QLineEdit>

namespace tolvane::predict {

void setGeometryTwips(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}

QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QString& accessibleName,
                       double left, double top, double width, double height, bool red)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setTextMargins(1, 0, 1, 0);
    if (red) {
        QPalette colours = box->palette();
        colours.setColor(QPalette::Text, Qt::red);
        box->setPalette(colours);
    }
    setGeometryTwips(box, left, top, width, height);
    return box;
}

QLabel* makeVersusLabel(QWidget* parent, const QString& name, double pointSize, double left,
                        double top, double width, double height)
{
    auto* label = new QLabel(QStringLiteral("VS"), parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Book Antiqua"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(colours);
    if (width > 0 && height > 0) {
        label->setAlignment(Qt::AlignCenter);
        setGeometryTwips(label, left, top, width, height);
    } else {
        label->adjustSize();
        label->move(twipsToPixels(left), twipsToPixels(top));
    }
    return label;
}

Qt::WindowFlags captionOnlyFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint;
}

} // namespace tolvane::predict
