/*
 * Shows one team's statistics in a fixed-size window with a button that closes it together with
 * statsingle. The constructor builds the frame and then calls compare, which can be called again
 * to show another team in the same window.
 */
#include "views/comparet.h"

#include "kit/placement.h"
#include "kit/window_keys.h"
#include "kit/windowregistry.h"
#include "views/statsingle.h"

#include <QPushButton>

namespace tolvane {
namespace {

constexpr double kDoneWidth = 1080;
constexpr double kDoneHeight = 420;

} // namespace

comparet::comparet(LeagueSession& league, const QString& team, QWidget* parent)
    : TeamStatisticsWindow(league, parent)
{
    setWindowTitle(QStringLiteral("Compare"));

    auto* doneButton = new QPushButton(QStringLiteral("&DONE"), this);
    doneButton->setObjectName(QStringLiteral("SSCommand1"));
    setGeometryTwips(doneButton, kOuterWidth - 2 * kMargin - kDoneWidth, kBoxesBottom - kDoneHeight,
                     kDoneWidth, kDoneHeight);
    connect(doneButton, &QPushButton::clicked, this, &comparet::done);
    WindowKeys::setMainButton(this, doneButton);

    setOuterSizeTwips(this, kOuterWidth, kOuterHeight);
    // Freezes the size that the line above has just set.
    setFixedSize(size());
    compare(team);
}

void comparet::compare(const QString& team)
{
    placeBelowMain(this, kCompareLeftOffsetTwips);
    showTeam(team);
}

void comparet::done()
{
    // Has no effect when statsingle is not open.
    WindowRegistry::close(statsingle::kWindowName);
    close();
}

} // namespace tolvane
