/*
 * Chooses fonts by family and size, and shrinks them until the roster's names fit a control. Both
 * fitTeamNames overloads work out the pixels left for text inside their control and leave the
 * search for a size to fittingFont. They read the control's present width, so it must have its
 * final size before they are called.
 */
#include "kit/fonts.h"

#include <QWidget>

#include "kit/teampicker.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace tolvane {

QFont designFont(const QString& family, double pointSize, bool bold)
{
    QFont font;
    if (QFontDatabase::hasFamily(family)) {
        font.setFamily(family);
    } else {
        const bool serif = family.contains(QLatin1String("Antiqua"))
            || family.contains(QLatin1String("Roman"))
            || family.contains(QLatin1String("Algerian"));
        font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
        font.setFamily(serif ? QStringLiteral("DejaVu Serif")
                             : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont formFont(double pointSize, bool bold)
{
    return designFont(QStringLiteral("MS Sans Serif"), pointSize, bold);
}

namespace {

constexpr double kSmallestPointSize = 6;

} // namespace

QFont fittingFont(const QFont& font, const QStringList& texts, int width)
{
    // The boxes of a window share their font and width, and measuring every
    // name at every size is slow: each fit is worked out once.
    static QHash<QString, QFont> fits;
    // The key holds all that the result depends on, so a changed roster gets a fit of its own
    // instead of an old one.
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
    // Stops before going below 6 pt, even if a text is still too wide: from 8.25 the last size
    // tried is 6.25, as 5.75 would be too small.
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
    // Starts from the box's present font, so a repeated call can shrink the text further but not
    // enlarge it again.
    box->setFont(fittingFont(box->font(), rosterTeamNames(), width));
}

void fitTeamNames(QListWidget* list)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the vertical scroll bar is set aside whether or not it shows, so names still fit
    // when the list grows.
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // An entry keeps a few pixels of padding on each side.
    const int width = list->width() - 2 * list->frameWidth() - scrollBar - 8;
    list->setFont(fittingFont(list->font(), rosterTeamNames(), width));
}

QFont boldFont(QFont font)
{
    font.setBold(true);
    return font;
}

void setBoldText(QWidget* widget)
{
    widget->setFont(boldFont(widget->font()));
}

} // namespace tolvane
