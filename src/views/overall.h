#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace tolvane {

class LeagueSession;

// "Overall Statistics": all 30 teams in one table, one row per team in roster
// order, with each team's record and its team points.
//
// `Grid1` has the heading row as its horizontal header and the 30 teams as
// its rows, so the heading stays in view and a screen reader speaks it as the
// column heading. cellText() numbers the rows as the user sees them: row 0 is
// the heading row, row 1 the Bears and row 30 the Vikings.
class Overall : public QWidget {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "Overall";

    explicit Overall(LeagueSession& league, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }

    // The text of a cell; row 0 is the heading row. Empty for a cell not filled.
    QString cellText(int row, int column) const;

    // The note shown in the table's empty rows when a team has not played
    // yet (as after a reset); empty while every row is filled.
    QString noteText() const;

private:
    // The heading row and the columns' design widths.
    void setHeadings();
    // Fills the rows from the team files; `tell` shows what kept a row empty.
    void fill(bool tell);
    // Fills the rows again after a save, keeping the selected cell.
    void refresh();
    void setCell(int row, int column, const QString& text);
    void fitTable();
    // Shows the note in the rows from firstEmptyRow_ on, or hides it (0).
    void showNote();

    LeagueSession& league_;
    QTableWidget* grid_;
    QLabel* note_;
    int firstEmptyRow_ = 0; // the first team that has not played (1 to 30), or 0
};

} // namespace tolvane
