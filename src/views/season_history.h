#pragma once

#include "league/history_lines.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tolvane {

class HistoryTableModel;

// Season History: every change of the season history as a table, newest
// first, for all teams or one; the table can be saved as a CSV file.
class SeasonHistory : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "seasonHistory"; // also its objectName

    explicit SeasonHistory(QWidget* parent = nullptr);
    ~SeasonHistory() override;

    // Reads the history again and shows it, keeping the team shown, the
    // selected change and the scroll position.
    void reload();

    // The lines read so far, in table order (more are read as the table
    // scrolls down).
    const std::vector<HistoryLine>& lines() const;

private:
    void showTeam();
    void saveAsCsv();

    QComboBox* team_;
    QTableView* table_;
    HistoryTableModel* model_;
    QLabel* note_;
    QPushButton* save_;
};

} // namespace tolvane
