#pragma once

#include "core/season_charts.h"
#include "kit/report_printer.h"
#include "views/season_charts_drawing.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
QT_END_NAMESPACE

namespace tolvane {

class LeagueSession;

// Season Charts: the season as pictures, each with a table of the very
// numbers it draws. Three pages: a team's season (points for and against in
// each game, its won-lost-tied strip, the three running averages after each
// game), the division races (each team's chance to win its division after
// each week, from the season outlook of the records at that week's end) and
// the prediction record (winners picked right each week and in the season so
// far, beside the two plain rules). Each page saves as PNG, SVG and PDF.
// The window follows the league session: an entry, a correction or an undo
// draws it again. Only the page shown is read and drawn; the division races'
// outlooks are computed off the window's thread, and each week's is kept, so
// that drawing the races again computes only the weeks whose records changed.
class SeasonCharts : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "seasonCharts"; // also its objectName

    enum Page { TeamPage, RacePage, PredictionPage };

    explicit SeasonCharts(LeagueSession& session, QWidget* parent = nullptr);
    ~SeasonCharts() override;

    // The team and the division shown (roster name; 1 to 6).
    QString team() const;
    int division() const;
    // True once the division races have every week's outlook they need.
    bool racesReady() const;
    // The outlooks kept so far, for the printed report.
    RaceOutlooks& outlooks() { return outlooks_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changed();
    void showPage();
    void drawTeam();
    void drawTeamChart();
    void drawRaces();
    void drawPredictions();
    void computeRaces(std::vector<WeekEnd> missing, const Schedule& schedule);
    void stopComputing();
    QList<charts::ChartMaker> currentCharts() const;
    QString currentTitle() const;
    void saveAs(const QString& kind);
    void updateSaveButtons();

    LeagueSession& session_;
    QTabWidget* tabs_;
    QComboBox* team_;
    QLabel* strip_;
    QLabel* teamNote_;
    QTabWidget* teamCharts_;
    QChartView* pointsView_;
    QChartView* averagesView_;
    QTableWidget* teamTable_;
    QComboBox* division_;
    QLabel* raceNote_;
    QChartView* raceView_;
    QTableWidget* raceTable_;
    QLabel* predictionNote_;
    QChartView* predictionView_;
    QTableWidget* predictionTable_;
    QPushButton* savePng_;
    QPushButton* saveSvg_;
    QPushButton* savePdf_;

    // What each page draws now.
    std::vector<ChartedGame> games_;
    std::optional<DivisionRace> race_;
    std::vector<PredictionWeek> predictionWeeks_;
    // Pages to read again when next shown.
    std::array<bool, 3> stale_{true, true, true};
    bool changePending_ = false;
    bool shown_ = false;
    std::array<bool, 2> teamChartDrawn_{}; // points, averages

    // The division races: the weeks' ends and schedule drawn, the outlooks
    // kept, and the computation under way.
    std::vector<WeekEnd> weekEnds_;
    Schedule schedule_;
    RaceOutlooks outlooks_;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    int missing_ = 0;
};

namespace views {

// The Season Charts report: one chart a page (the team's points, its
// averages, the division race, the prediction record), for the team and
// division the open window shows (else the first team of the roster with a
// game this season, and its division). A league without games prints what
// the charts will show once games are entered.
BuiltReport buildSeasonCharts(LeagueSession& session);

} // namespace views
} // namespace tolvane
