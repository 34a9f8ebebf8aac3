#pragma once

#include "league/history.h"

#include <QWidget>
#include <filesystem>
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

    // Reads the history again and shows it.
    void reload();

    // The lines shown, in table order.
    const std::vector<HistoryLine>& lines() const { return lines_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTeam();
    void saveAsCsv();

    std::filesystem::path folder_;
    History history_;
    std::vector<HistoryLine> lines_;
    std::filesystem::file_time_type readTime_{};
    std::uintmax_t readSize_ = 0;
    QComboBox* team_;
    QTableView* table_;
    HistoryTableModel* model_;
    QLabel* note_;
    QPushButton* save_;
};

} // namespace tolvane
