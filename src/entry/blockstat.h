#pragma once

#include "entry/stat_rows.h"
#include "league/team_record.h"

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

class QLineEdit;
class QPushButton;

namespace tolvane {

class LeagueSession;

// Edit Team Stats: the team's correct numbers of wins, losses and ties, which
// replace the stored ones, and a value for each statistic, added to the stored
// totals as for a game; DONE writes the team's file back.
class Blockstat : public QWidget {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "Blockstat";

    // The window for a team, loaded with the team's stored record. When the
    // team's file cannot be read the user is told why and there is no window.
    static Blockstat* make(LeagueSession& league, const QString& team);

    ~Blockstat() override;

    QString team() const;

private:
    Blockstat(LeagueSession& league, std::string team);

    void done();

    LeagueSession& league_;
    std::string team_;
    QLineEdit* wins_;
    QLineEdit* losses_;
    QLineEdit* ties_;
    std::unique_ptr<StatRows> rows_;
    QPushButton* done_;
};

} // namespace tolvane
