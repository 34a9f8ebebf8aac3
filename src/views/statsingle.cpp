/*
 * Builds a window of one team's numbers with a list of the other teams beside them. The base class
 * makes and fills the boxes; the code here adds the list and sends a mouse click or a key press on
 * an entry to the same compareTo, which reuses an open comparison window before it makes a new
 * one.
 */
#include "views/statsingle.h"

#include "kit/fonts.h"
#include "kit/placement.h"
#include "kit/teampicker.h"
#include "kit/windowregistry.h"
#include "views/comparet.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

namespace tolvane {

statsingle::statsingle(LeagueSession& league, const QString& team, QWidget* parent)
    : TeamStatisticsWindow(league, parent)
    , list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Single Statistics"));

    auto* caption = new QLabel(QStringLiteral("Compare To:"), this);
    caption->setObjectName(QStringLiteral("CompareTo"));
    setBoldText(caption);
    caption->move(twipsToPixels(kRightColumnLeft), twipsToPixels(kCountersTop));
    caption->adjustSize();
    caption->setBuddy(list_);

    list_->setObjectName(QStringLiteral("List1"));
    list_->setAccessibleName(QStringLiteral("Compare To"));
    // 240 twips below the caption's top gives 900, level with the counter boxes; the height of
    // 3855 then ends the list at kBoxesBottom, level with the last row.
    const double listTop = kCountersTop + 240;
    setGeometryTwips(list_, kRightColumnLeft, listTop, kOuterWidth - kRightColumnLeft - 2 * kMargin,
                     kBoxesBottom - listTop);
    fitTeamNames(list_); // every name readable, without a sideways scroll bar
    for (const QString& name : rosterTeamNames()) {
        if (name != team)
            list_->addItem(name);
    }
    // The list holds the focus, so key presses go to it and not to the window; the filter sees
    // them first.
    list_->installEventFilter(this);
    list_->setFocus();
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { compareTo(item->text()); });

    setOuterSizeTwips(this, kOuterWidth, kOuterHeight);
    setFixedSize(size());
    placeBelowMain(this, 0);
    showTeam(team);
}

void statsingle::compareTo(const QString& team)
{
    if (auto* open = WindowRegistry::find<comparet>()) {
        open->compare(team);
        open->raise();
        return;
    }
    WindowRegistry::open<comparet>([this, team] { return new comparet(league(), team); });
}

bool statsingle::eventFilter(QObject* watched, QEvent* event)
{
    // The keyboard compares too: Return or Space on the current entry.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            && list_->currentItem()) {
            compareTo(list_->currentItem()->text());
            // Consumed here, so the list does not act on the key as well.
            return true;
        }
    }
    return TeamStatisticsWindow::eventFilter(watched, event);
}

} // namespace tolvane
