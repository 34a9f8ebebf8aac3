#pragma once

#include "core/season_outlook.h"
#include "kit/report_printer.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace tolvane {
class LeagueSession;

// Season Outlook: for every division a table of its teams with their record,
// games left, final wins on average (and the middle 80% range), the chances
// to win the division, to finish in each place and to have the league's best
// record, the proved marks and the three games that matter most. A line says
// what the chances mean and how well they did on real seasons; another names
// the teams whose entered games lag the calendar. The seed and the number of
// seasons are shown and can be changed; the computation runs off the window's
// thread, and after 0.3 s a progress bar with Cancel shows. The numbers shown
// always say which seed and number of seasons they come from.
class SeasonOutlookWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "SeasonOutlook"; // also its objectName

    explicit SeasonOutlookWindow(LeagueSession& league, QWidget* parent = nullptr);
    ~SeasonOutlookWindow() override;
    SeasonOutlookWindow(const SeasonOutlookWindow&) = delete;
    SeasonOutlookWindow& operator=(const SeasonOutlookWindow&) = delete;

    // Opens the window, or brings the open one to the front.
    static void showOutlook(LeagueSession& league);

    // The seed and number of seasons the printed report uses: those of the
    // outlook the open window shows (or, before it shows one, of its boxes);
    // the defaults when no window is open.
    static OutlookOptions currentOptions();

    // Reads the league again and computes the outlook with the seed and the
    // number of seasons shown; a computation still running is stopped.
    void refresh();
    // Stops the computation; the tables keep the last outlook shown.
    void cancel();
    bool computing() const { return job_ != nullptr; }

    // Asks where to save, then writes the outlook shown as CSV.
    void saveCsv();

    // After this long a computation shows its progress bar and Cancel.
    void setProgressDelay(int milliseconds);

    std::uint64_t seed() const;
    int seasons() const;
    QTableWidget* divisionTable(int division) const; // 0 to 5, button order
    QString method() const;
    QString problems() const;
    QString meaning() const;
    QString lag() const; // "" when no team lags
    bool progressShown() const;

signals:
    // A computation ended: its outlook is shown, or it was cancelled.
    void outlookFinished();

private:
    struct Job {
        std::atomic<bool> cancel{false};
        std::thread thread;
    };

    void followLeague();
    void stopJob();
    void finish(int generation, const std::shared_ptr<std::optional<SeasonOutlook>>& outlook);
    void showTables(const SeasonOutlook& outlook);
    void showProblems(const QString& text);

    LeagueSession& league_;
    QLineEdit* seed_;
    QSpinBox* seasons_;
    QPushButton* compute_;
    QLabel* method_;
    QLabel* meaning_;
    QLabel* lag_;
    QLabel* problems_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    std::array<QTableWidget*, kDivisionCount> tables_{};
    QTimer* progressDelay_;

    std::unique_ptr<Job> job_;
    int generation_ = 0;
    std::optional<SeasonSituation> situation_; // of the outlook shown
    std::optional<SeasonOutlook> outlook_;     // the outlook shown
    std::optional<SeasonSituation> computing_; // of the outlook being computed
};

namespace predict {

// File, "Load Season Schedule..." (see commands.h) for a file chosen
// already: checks it and keeps it as the league's Schedule.csv, recorded in
// the season history so that Undo takes it back.
void loadSeasonScheduleFrom(LeagueSession& league, const QString& path);

// The fifth report: the season outlook, with the open window's seed and
// number of seasons (the defaults when it is not open).
BuiltReport buildSeasonOutlook(const LeagueSession& league);

} // namespace predict
} // namespace tolvane
