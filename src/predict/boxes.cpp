#include "predict/boxes.h"

#include "shell/placement.h"
#include "shell/teampicker.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace tolvane::predict {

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

namespace {

constexpr double kSmallestPointSize = 6;

} // namespace

QFont fittingFont(const QFont& font, const QStringList& texts, int width)
{
    // The boxes of a window share their font and width, and measuring every
    // name at every size is slow: each fit is worked out once.
    static QHash<QString, QFont> fits;
    const QString key = font.key() + QLatin1Char('|') + QString::number(width) + QLatin1Char('|')
        + texts.join(QLatin1Char(','));
    if (const auto known = fits.constFind(key); known != fits.constEnd())
        return *known;

    QFont fitted = font;
    const auto widest = [&texts](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        int most = 0;
        for (const QString& text : texts)
            most = std::max(most, metrics.horizontalAdvance(text));
        return most;
    };
    while (widest(fitted) > width && fitted.pointSizeF() - 0.5 >= kSmallestPointSize)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    fits.insert(key, fitted);
    return fitted;
}

void fitTeamNames(QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QMargins margins = box->textMargins();
    // The line edit keeps a further 2 pixels each side and one for the cursor.
    const int width = box->width() - 2 * frame - margins.left() - margins.right() - 5;
    box->setFont(fittingFont(box->font(), rosterTeamNames(), width));
}

void fitTeamNames(QListWidget* list)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // An entry keeps a few pixels of padding on each side.
    const int width = list->width() - 2 * list->frameWidth() - scrollBar - 8;
    list->setFont(fittingFont(list->font(), rosterTeamNames(), width));
}

Qt::WindowFlags captionOnlyFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint;
}

} // namespace tolvane::predict
