#pragma once

#include "views/team_statistics_window.h"

class QListWidget;

namespace tolvane {

// "Single Statistics": one team's statistics, with a "Compare To:" list of the
// other 29 teams; a click there shows the clicked team in `comparet`.
class statsingle : public TeamStatisticsWindow {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "statsingle";

    statsingle(LeagueSession& league, const QString& team, QWidget* parent = nullptr);

    QListWidget* compareList() const { return list_; }

    // Opens `comparet` for the team, or fills it again when it is open.
    void compareTo(const QString& team);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
};

} // namespace tolvane
