#pragma once

#include "league/weekly_games.h"

#include <QMainWindow>

#include <vector>

class QLineEdit;

namespace tolvane {

class LeagueSession;

// Weekly Match: the week's games as 15 rows of home team "VS" visitor, filled
// from the picker beside it. "&Done" stores the week in Team.dat and goes on
// to the week's predictions.
class matchteamall : public QMainWindow {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "matchteamall";

    static constexpr int kBoxes = 30;

    explicit matchteamall(LeagueSession& league, QWidget* parent = nullptr);

    // Puts a picked name into box 1 to 30.
    void setName(int box, const QString& name);

    // Writes the week and opens the wait window; on a failure to write, says
    // so and stays open with every name.
    void done();

    // "Load Games from File...": asks for a text or CSV file of games, one
    // a line with the home team first, and fills the boxes from it. A file
    // with problems is reported line by line and fills nothing.
    void loadGamesFromFile();
    // Fills the boxes from the file at `path` (see loadGamesFromFile).
    void loadGames(const QString& path);
    // "Fill from Schedule": fills the boxes with the season schedule's games
    // of the week the status bar shows.
    void fillFromSchedule();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showHelp();
    WeeklyGames typedWeek() const;
    // Before a save from the keyboard: true when it removes no game saved
    // in Team.dat, or the user agrees that it may.
    bool confirmReplacingSavedGames();
    void fill(const std::vector<Game>& games);

    LeagueSession& league_;
    QLineEdit* boxes_[kBoxes] = {}; // element 0 is Text1(1)
};

} // namespace tolvane
