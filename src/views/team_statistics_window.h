#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;

namespace tolvane {

class LeagueSession;

// What the two team statistics windows (statsingle and comparet) share: the
// team's name at the top, the Wins/Losses/Ties boxes and seven captioned rows,
// filled from the team's file.
class TeamStatisticsWindow : public QWidget {
    Q_OBJECT

public:
    // The team shown, as picked.
    QString team() const { return team_; }

    // The boxes by objectName: "wins", "losses", "ties", "offRushAvg",
    // "defRushAvg", "passingYards", "completionPct", "sacks", "penaltyYards",
    // "touchdownsAllowed".
    QString boxText(const QString& box) const;

protected:
    explicit TeamStatisticsWindow(LeagueSession& league, QWidget* parent = nullptr);

    // The league the window shows, for the windows it opens.
    LeagueSession& league() const { return league_; }

    // Reads the team's file and writes the name and the ten boxes. When the
    // file cannot be read the boxes are emptied, the user is told why, and
    // false is returned.
    bool showTeam(const QString& team);

    // Layout shared with the subclasses, in twips.
    static constexpr double kOuterWidth = 4656;
    static constexpr double kOuterHeight = 5340;
    static constexpr double kMargin = 120;
    static constexpr double kCountersTop = 660;
    static constexpr double kBoxesBottom = 4755;
    static constexpr double kRightColumnLeft = 3120;

private:
    // Writes the boxes from the team's file; `tell` says why when it cannot.
    bool fill(bool tell);

    LeagueSession& league_;
    QString team_;
    QLabel* name_;
    std::array<QLineEdit*, 10> boxes_{};
};

} // namespace tolvane
