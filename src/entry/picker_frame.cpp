/*
 * Applies the setup that team pickers share: frame, empty title, list, position and size, then a
 * lower limit on the width.
 */
#include "entry/picker_frame.h"

#include "entry/stat_rows.h"
#include "kit/placement.h"
#include "kit/teampicker.h"

#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace tolvane {

void setUpPickerFrame(TeamPicker* picker, Frame frame, double widthTwips, double heightTwips)
{
    picker->setWindowFlags(frameFlags(frame));
    picker->setWindowTitle(QString());
    picker->setFont(formFont(8.25));

    QListWidget* list = picker->list();
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(picker);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);

    placeBelowMain(picker, 0);
    setOuterSizeTwips(picker, widthTwips, heightTwips);
    // Widest name, both list borders, a vertical scroll bar and 4 pixels to spare. The horizontal
    // bar is off, so text beyond a narrower window could not be scrolled to.
    const int namesWidth = list->sizeHintForColumn(0) + 2 * list->frameWidth()
        + picker->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    picker->setMinimumWidth(namesWidth);
    picker->resize(std::max(picker->width(), namesWidth), picker->height());
}

} // namespace tolvane
