#pragma once

#include "core/game_correction.h"
#include "core/game_entry.h"
#include "entry/stat_rows.h"
#include "league/team_record.h"

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

class QPushButton;
class QRadioButton;

namespace tolvane {

class LeagueSession;

// Enter Team Stats: one game's result and thirteen numbers, folded into the
// team's record by DONE and written back to the team's file.
class editteam : public QWidget {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "editteam";

    // The window for a team, loaded with the team's stored record. When the
    // team's file cannot be read the user is told why and there is no window.
    static editteam* make(LeagueSession& league, const QString& team);

    // The same window correcting the game entry numbered `number` of the
    // season history: it opens with that game's result and thirteen values,
    // and DONE rebuilds the team's record with the corrected game (see
    // correctGame). When the game cannot be corrected the user is told why
    // and there is no window.
    static editteam* makeCorrection(LeagueSession& league, int number);

    ~editteam() override;

    QString team() const;
    // The game entry being corrected, 0 for a new game.
    int correcting() const { return correcting_; }

private:
    editteam(LeagueSession& league, std::string team);

    GameResult gameResult() const;
    void done();
    void doneCorrecting();

    LeagueSession& league_;
    std::string team_;
    int correcting_ = 0;
    QRadioButton* win_;
    QRadioButton* loss_;
    QRadioButton* tie_;
    std::unique_ptr<StatRows> rows_;
    QPushButton* done_;
};

} // namespace tolvane
