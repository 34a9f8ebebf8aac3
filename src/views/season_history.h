#pragma once

#include "league/history_lines.h"

#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tolvane {

class LeagueSession;

class HistoryTableModel;

// Season History: every change of the season history as a table, newest
// first, for all teams or one; the table can be saved as a CSV file. A game
// entry's row offers "Correct this game..." (its context menu, and a button
// for the selected row), which opens the entry form on that game.
class SeasonHistory : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "seasonHistory"; // also its objectName

    explicit SeasonHistory(LeagueSession& league, QWidget* parent = nullptr);
    ~SeasonHistory() override;

    // Reads the history again and shows it, keeping the team shown, the
    // selected change and the scroll position.
    void reload();

    // The lines read so far, in table order (more are read as the table
    // scrolls down).
    const std::vector<HistoryLine>& lines() const;

    // Opens the form that corrects the game entry numbered so; set by the
    // program at start-up (the entry form lives beside this window).
    static void setGameCorrector(std::function<void(LeagueSession& league, int number)> corrector);

    // True for a line that is a game entry standing (not undone): one that
    // can be corrected.
    static bool isCorrectable(const HistoryLine& line);

private:
    void showTeam();
    void saveAsCsv();
    void correctSelectedGame();
    void updateCorrectable();

    LeagueSession& league_;
    QComboBox* team_;
    QTableView* table_;
    HistoryTableModel* model_;
    QLabel* note_;
    QPushButton* save_;
    QPushButton* correct_;
    QAction* correctAction_;
};

} // namespace tolvane
