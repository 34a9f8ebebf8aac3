#pragma once

#include "views/team_statistics_window.h"

class QPushButton;

namespace tolvane {

// "Compare": the statistics of the team clicked in the "Compare To:" list of
// `statsingle`, standing to its right. "&DONE" closes both windows.
class comparet : public TeamStatisticsWindow {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "comparet";

    comparet(LeagueSession& league, const QString& team, QWidget* parent = nullptr);

    // Places the window again and fills it for another team.
    void compare(const QString& team);

    // Closes this window and, when it is open, `statsingle`.
    void done();
};

} // namespace tolvane
