#pragma once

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

// Enter Team Stats: one game's result and thirteen numbers, folded into the
// team's record by DONE and written back to the team's file.
class editteam : public QWidget {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "editteam";

    // The window for a team, loaded with the team's stored record. When the
    // team's file cannot be read the user is told why and there is no window.
    static editteam* make(const QString& team);

    ~editteam() override;

    QString team() const;

private:
    explicit editteam(std::string team);

    GameResult gameResult() const;
    void done();

    std::string team_;
    QRadioButton* win_;
    QRadioButton* loss_;
    QRadioButton* tie_;
    std::unique_ptr<StatRows> rows_;
    QPushButton* done_;
};

} // namespace tolvane
