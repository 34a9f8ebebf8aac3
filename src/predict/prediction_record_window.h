#pragma once

#include <QString>
#include <QWidget>

#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tolvane {

class LeagueSession;

// Prediction Record: how the kept predictions did once the games were
// entered, per week and for the season, beside two plain rules ("the home
// team wins", "the better win percentage wins"); the season in words; every
// kept prediction with its result, or "open", or both sides of a
// disagreement. It prints like the other reports and saves its week table
// as comma-separated text.
class PredictionRecordWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "PredictionRecord"; // also its objectName

    explicit PredictionRecordWindow(LeagueSession& league, QWidget* parent = nullptr);

    // Opens the window, or reads the record again into the open one.
    static void showRecord(LeagueSession& league);

    // Reads the record and fills the window again, keeping the selected rows
    // and the scroll positions.
    void reload();

    // Asks where to save, then writes the week table there.
    void saveCsv();
    // Asks where to save, then writes every kept prediction with its result.
    void saveGamesCsv();

    QTableWidget* weekTable() const { return weeks_; }
    QTableWidget* gameTable() const { return games_; }
    QString verdict() const;
    QString problems() const;

private:
    LeagueSession& league_;
    void fill();

    QLabel* verdict_;
    QLabel* problems_;
    QTableWidget* weeks_;
    QTableWidget* games_;
    std::string csv_;
    std::string gamesCsv_;
};

} // namespace tolvane
