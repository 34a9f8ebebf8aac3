/*
 * Draws the season's charts on three pages of a window (a team, a division race, the prediction
 * record), saves them as PNG, SVG or PDF, and builds a printed report from the same charts. A
 * change in the session marks every page stale, and showPage then reads and draws just the page in
 * view. The race page needs an outlook for each week's end; a worker thread computes those not yet
 * kept and hands each one back to the window's thread. The worker works on copies and reaches the
 * window's members solely through these queued calls, so they need no lock. It must be stopped
 * before the window goes.
 */
#include "views/season_charts.h"

#include "views/season_charts_library.h"

#include "kit/file_dialogs.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "kit/report_printer.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "league/text_file.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace tolvane {
namespace {

// A twip is 1/1440 inch, so the window is 8.75 inches wide and about 7.9 high: 840 by 760 pixels
// at 96 dots per inch.
constexpr double kWidthTwips = 12600;
constexpr double kHeightTwips = 11400;

QTableWidget* makeTable(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The Tab key leaves the table for the next control instead of walking through its cells; the
    // arrow keys still move between them.
    table->setTabKeyNavigation(false);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed); // see fillTable
    return table;
}

// Replaces everything in the table with the given numbers. No row may hold more texts than there
// are headings, because each cell looks up the heading of its own column.
void fillTable(QTableWidget* table, const charts::ChartTable& numbers)
{
    // Takes away the old headings as well as the cells, but not the row and column counts, which
    // are set anew below.
    table->clear();
    table->setColumnCount(static_cast<int>(numbers.headings.size()));
    table->setHorizontalHeaderLabels(numbers.headings);
    table->setRowCount(static_cast<int>(numbers.rows.size()));
    for (int row = 0; row < numbers.rows.size(); ++row) {
        const QStringList& texts = numbers.rows[row];
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A screen reader speaks the cell with its column's heading.
            item->setData(Qt::AccessibleTextRole,
                          numbers.headings[column] + QStringLiteral(": ") + texts[column]);
            // The table owns the item from here on and deletes it when it is replaced or cleared.
            table->setItem(row, column, item);
        }
    }
    // The columns fit their contents once, when every cell is in (sized by
    // contents, they would be measured again each time the table is shown,
    // hidden or laid out).
    table->resizeColumnsToContents();
}

// The view is made with an empty chart of its own, which drawTeamChartIn later draws in. The
// minimum height keeps the splitter from squeezing the chart flat.
QChartView* makeView(QWidget* parent, const QString& name)
{
    auto* view = new QChartView(parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::NoFocus); // the table beside it holds the numbers
    view->setMinimumHeight(220);
    return view;
}

// The layouts that the page's last changes left to do (a note shown or
// hidden) are done at once, from the window down, so that the view has its
// final size when a chart comes into it: laying a chart out measures each
// of its texts, and a chart is laid out again whenever its view changes size.
void settleLayouts(QChartView* view)
{
    // Each parent is put in front of the one before, so the list ends up with the window first.
    // The walk stops at the window even if that has a parent, whose layout has no say in the
    // view's size.
    QList<QWidget*> above;
    for (QWidget* widget = view->parentWidget(); widget != nullptr;
         widget = widget->isWindow() ? nullptr : widget->parentWidget())
        above.prepend(widget);
    for (QWidget* widget : std::as_const(above)) {
        if (QLayout* layout = widget->layout())
            layout->activate();
    }
}

void nameChart(QChartView* view, const QChart* chart)
{
    view->setAccessibleName(chart->title());
    view->setAccessibleDescription(QStringLiteral("The numbers it draws are in the table below."));
}

// Puts a new chart in the view, with a name a screen reader speaks.
void setChart(QChartView* view, QChart* chart)
{
    settleLayouts(view);
    // The view lets go of its old chart without deleting it, so the pointer is taken before the
    // change and the chart deleted after it. The new chart belongs to the view.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    nameChart(view, chart);
}

// Draws one of the team's charts in the view (`draw` draws in the chart it
// is given, else in a new one, and returns the chart drawn in). A chart new
// to a view is laid out twice: when it comes in, and again when the view's
// scene first shows it (its legend asks for a new layout then). So the first
// chart of the view, the one drawn as the window opens, is drawn in the
// empty chart the view was made with, once its scene has shown it, to be
// laid out once; a later one replaces the chart drawn before. (The other
// pages replace their view's empty chart: Qt Charts keeps the first measure
// of each text for the whole program, and measured in a chart already shown,
// the division race's legend came out half a pixel to the side.)
void drawTeamChartIn(QChartView* view, const std::function<QChart*(QChart* into)>& draw)
{
    // A chart without series is the untouched one the view was made with; one with series has been
    // drawn before and is replaced.
    QChart* own = view->chart();
    if (!own->series().isEmpty()) {
        setChart(view, draw(nullptr));
        return;
    }
    settleLayouts(view);
    // The scene shows the view's own chart on its first turn of the event
    // loop, which may not have come yet.
    QCoreApplication::sendPostedEvents(view->scene(), QEvent::MetaCall);
    draw(own);
    // Lays the chart out now, so that the minimum size read below is that of the finished drawing.
    own->layout()->activate();
    // As the view does for a chart it is given.
    view->setMinimumSize(own->minimumSize().toSize().expandedTo(view->minimumSize()));
    nameChart(view, own);
}

// The chart above gets three parts of the height, the table below one; the
// user moves the line between them.
void giveChartTheRoom(QSplitter* split)
{
    // The stretch factors share out the height when the window is resized later, while setSizes
    // makes the first split. The splitter scales those sizes to the room it has, so just their
    // ratio of 3 to 1 counts. Both widgets must already be in the splitter, the chart at index 0.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({3000, 1000});
    split->setChildrenCollapsible(false);
}

QLabel* makeNote(QWidget* parent, const QString& name)
{
    auto* note = new QLabel(parent);
    note->setObjectName(name);
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Set after the interaction flags, since those set a focus policy of their own that the Tab
    // key would not follow. With this one a keyboard user can reach the note and have it read.
    note->setFocusPolicy(Qt::TabFocus);
    return note;
}

// An empty text hides the note and gives its room to the chart. That changes the page's layout,
// which settleLayouts carries out before a chart is drawn.
void setNote(QLabel* note, const QString& text)
{
    note->setText(text);
    note->setAccessibleName(text);
    note->setVisible(!text.isEmpty());
}

// Takes the page's own description at %1, so the empty pages for teams and races word their advice
// alike.
const QString kNoGamesYet =
    QStringLiteral("Once games are entered (Menu, Enter Stats), this page shows %1.");

QString noTeamGames(const QString& team)
{
    return QStringLiteral("No game of the %1 has been entered this season. ").arg(team)
        + kNoGamesYet.arg(QStringLiteral(
            "the points for and against in each game, the won-lost-tied strip and the three "
            "running averages after each game"));
}

// The outlook's own options, so that the last week's chances are those
// Season Outlook shows for the league today.
OutlookOptions raceOptions()
{
    OutlookOptions options;
    // hardware_concurrency may give 0 when the number is not known, and the clamp turns that into
    // 1. A computer with 8 threads gives 2.
    options.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 2U));
    return options;
}

// The league's records at each week's end, and today's records.
struct RaceInput {
    // Filled as soon as the schedule is read, even if a later step fails, so callers test
    // `problem` and not this.
    std::optional<Schedule> schedule;
    SeasonWeeks weeks;
    // Empty when the schedule and the weeks are both there to draw from. Problems that do not stop
    // the races are in weeks.problems instead.
    QString problem; // why the races cannot be drawn
};

// Gathers what the races need and stops at the first thing that is not there: the schedule, the
// season's changes, a team's record, or a week with games. The window and the printed report both
// start from it.
RaceInput raceInput(LeagueSession& session)
{
    RaceInput input;
    auto schedule = session.schedule();
    if (!schedule) {
        input.problem = toQString(schedule.error().message);
        return input;
    }
    // The result has two layers: the test above is for a schedule that could not be read, this one
    // for a schedule that was read but does not exist yet.
    if (!*schedule) {
        input.problem = QStringLiteral(
            "There is no season schedule yet. Load one (File, Load Season Schedule...) to see "
            "each team's chance to win its division after each week.");
        return input;
    }
    input.schedule = std::move(schedule.value().value());
    auto changes = session.leagueSeasonChanges();
    if (!changes) {
        input.problem = toQString(changes.error().message);
        return input;
    }
    // In the order of teamNames(), counted from 0. One unreadable team stops the races, since
    // weekEnds is given the records of the whole league.
    std::array<TeamRecord, kTeamCount> today{};
    for (std::size_t team = 0; team < today.size(); ++team) {
        auto record = session.teamRecord(teamNames()[team]);
        if (!record) {
            input.problem = toQString(record.error().message);
            return input;
        }
        today[team] = *record;
    }
    input.weeks = weekEnds(*changes, today);
    if (input.weeks.weeks.empty()) {
        input.problem = QStringLiteral("No game has been entered this season. ")
            + kNoGamesYet.arg(QStringLiteral(
                "each team's chance to win its division after each week, and the week a "
                "team clinched its division or was eliminated"));
    }
    return input;
}

QString noPredictions()
{
    return QStringLiteral("No kept prediction has a result yet. Once the week's games are "
                          "predicted (Menu, Match, All Games) and entered (Menu, Enter Stats), "
                          "this page shows the winners picked right each week and in the "
                          "season so far, beside the rules \"the home team wins\" and \"the "
                          "better win percentage wins\".");
}

} // namespace

// Qt::Window makes this a window of its own even when it has a parent, which still deletes it.
SeasonCharts::SeasonCharts(LeagueSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , session_(session)
{
    setObjectName(QString::fromLatin1(kWindowName));
    setWindowTitle(QStringLiteral("Season Charts"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("chartPages"));
    tabs_->setAccessibleName(QStringLiteral("Charts"));
    tabs_->tabBar()->setAccessibleName(QStringLiteral("Chart pages"));
    layout->addWidget(tabs_, 1);

    // A team's season.
    auto* teamPage = new QWidget(tabs_);
    auto* teamLayout = new QVBoxLayout(teamPage);
    auto* teamRow = new QHBoxLayout;
    auto* teamLabel = new QLabel(QStringLiteral("&Team:"), teamPage);
    team_ = new QComboBox(teamPage);
    team_->setObjectName(QStringLiteral("chartTeam"));
    team_->setAccessibleName(QStringLiteral("Team"));
    for (std::string_view name : teamNames())
        team_->addItem(toQString(name));
    // With the label as its buddy, Alt+T moves the focus to the team list.
    teamLabel->setBuddy(team_);
    strip_ = new QLabel(teamPage);
    strip_->setObjectName(QStringLiteral("resultStrip"));
    teamRow->addWidget(teamLabel);
    teamRow->addWidget(team_);
    teamRow->addSpacing(12);
    teamRow->addWidget(strip_, 1);
    teamLayout->addLayout(teamRow);
    teamNote_ = makeNote(teamPage, QStringLiteral("teamNote"));
    teamLayout->addWidget(teamNote_);
    auto* teamSplit = new QSplitter(Qt::Vertical, teamPage);
    // The points and the averages side by side as two tabs: only the one
    // shown is drawn.
    teamCharts_ = new QTabWidget(teamSplit);
    teamCharts_->setObjectName(QStringLiteral("teamCharts"));
    teamCharts_->setAccessibleName(QStringLiteral("Team charts"));
    teamCharts_->tabBar()->setAccessibleName(QStringLiteral("The team's charts"));
    pointsView_ = makeView(teamCharts_, QStringLiteral("teamPointsChart"));
    averagesView_ = makeView(teamCharts_, QStringLiteral("teamAveragesChart"));
    teamCharts_->addTab(pointsView_, QStringLiteral("Points and &Results"));
    // The order of these two tabs counts: drawTeamChart takes index 0 for the points and any other
    // for the averages, and teamChartDrawn_ uses the same index.
    teamCharts_->addTab(averagesView_, QStringLiteral("Running &Averages"));
    teamTable_ = makeTable(teamSplit, QStringLiteral("teamTable"), QString());
    teamSplit->addWidget(teamCharts_);
    teamSplit->addWidget(teamTable_);
    teamLayout->addWidget(teamSplit, 1);
    // Called once both widgets are in, because it sets the stretch by their position in the
    // splitter.
    giveChartTheRoom(teamSplit);
    // The three pages must be added in this order, because showPage and the save functions compare
    // the tab's index with TeamPage and RacePage and take what is left for the predictions.
    tabs_->addTab(teamPage, QStringLiteral("A Team's &Season"));

    // The division races.
    auto* racePage = new QWidget(tabs_);
    auto* raceLayout = new QVBoxLayout(racePage);
    auto* raceRow = new QHBoxLayout;
    auto* divisionLabel = new QLabel(QStringLiteral("D&ivision:"), racePage);
    division_ = new QComboBox(racePage);
    division_->setObjectName(QStringLiteral("chartDivision"));
    division_->setAccessibleName(QStringLiteral("Division"));
    for (const Division& division : divisions())
        division_->addItem(toQString(division.caption));
    divisionLabel->setBuddy(division_);
    raceRow->addWidget(divisionLabel);
    raceRow->addWidget(division_);
    raceRow->addStretch(1);
    raceLayout->addLayout(raceRow);
    raceNote_ = makeNote(racePage, QStringLiteral("raceNote"));
    raceLayout->addWidget(raceNote_);
    auto* raceSplit = new QSplitter(Qt::Vertical, racePage);
    raceView_ = makeView(raceSplit, QStringLiteral("raceChart"));
    raceTable_ = makeTable(raceSplit, QStringLiteral("raceTable"), QString());
    raceSplit->addWidget(raceView_);
    raceSplit->addWidget(raceTable_);
    raceLayout->addWidget(raceSplit, 1);
    giveChartTheRoom(raceSplit);
    tabs_->addTab(racePage, QStringLiteral("&Division Races"));

    // The prediction record.
    auto* predictionPage = new QWidget(tabs_);
    auto* predictionLayout = new QVBoxLayout(predictionPage);
    predictionNote_ = makeNote(predictionPage, QStringLiteral("predictionNote"));
    predictionLayout->addWidget(predictionNote_);
    auto* predictionSplit = new QSplitter(Qt::Vertical, predictionPage);
    predictionView_ = makeView(predictionSplit, QStringLiteral("predictionChart"));
    predictionTable_ =
        makeTable(predictionSplit, QStringLiteral("predictionTable"),
                  QStringLiteral("The prediction record week by week: the numbers of the chart"));
    predictionSplit->addWidget(predictionView_);
    predictionSplit->addWidget(predictionTable_);
    predictionLayout->addWidget(predictionSplit, 1);
    giveChartTheRoom(predictionSplit);
    tabs_->addTab(predictionPage, QStringLiteral("&Prediction Record"));

    auto* buttons = new QHBoxLayout;
    // The access keys N, V and F differ from those of the tabs and labels (S, D, P, R, A, T and
    // I), so each key reaches one control. A new control needs a letter not in either list.
    savePng_ = new QPushButton(QStringLiteral("Save as P&NG..."), this);
    savePng_->setObjectName(QStringLiteral("savePng"));
    savePng_->setAccessibleName(QStringLiteral("Save the chart as a PNG picture"));
    saveSvg_ = new QPushButton(QStringLiteral("Save as S&VG..."), this);
    saveSvg_->setObjectName(QStringLiteral("saveSvg"));
    saveSvg_->setAccessibleName(QStringLiteral("Save the chart as an SVG drawing"));
    savePdf_ = new QPushButton(QStringLiteral("Save as PD&F..."), this);
    savePdf_->setObjectName(QStringLiteral("savePdf"));
    savePdf_->setAccessibleName(QStringLiteral("Save the chart as a PDF document"));
    buttons->addStretch(1);
    buttons->addWidget(savePng_);
    buttons->addWidget(saveSvg_);
    buttons->addWidget(savePdf_);
    layout->addLayout(buttons);

    // The connections are made after the lists and tabs are filled, since adding a first entry
    // already changes the current index from -1 to 0 and would call these handlers on a half-built
    // window. The texts png, svg and pdf are the keys saveAs looks its filters up by, and the
    // suffixes it adds.
    connect(savePng_, &QPushButton::clicked, this, [this] { saveAs(QStringLiteral("png")); });
    connect(saveSvg_, &QPushButton::clicked, this, [this] { saveAs(QStringLiteral("svg")); });
    connect(savePdf_, &QPushButton::clicked, this, [this] { saveAs(QStringLiteral("pdf")); });
    connect(team_, &QComboBox::currentIndexChanged, this, [this] {
        stale_[TeamPage] = true;
        showPage();
    });
    connect(division_, &QComboBox::currentIndexChanged, this, [this] {
        // The outlooks are the whole league's: another division needs none.
        if (race_)
            race_ = divisionRace(division(), weekEnds_, outlooks_, schedule_);
        // The redraw finds the outlooks already kept and starts the worker again on the rest: with
        // 12 week ends and 5 of them kept, 7 are left to compute.
        stale_[RacePage] = true;
        showPage();
    });
    connect(tabs_, &QTabWidget::currentChanged, this, &SeasonCharts::showPage);
    connect(teamCharts_, &QTabWidget::currentChanged, this, &SeasonCharts::drawTeamChart);

    // Every save of the league draws the charts again, once the save has
    // said all it changed.
    connect(&session_, &LeagueSession::historyChanged, this, &SeasonCharts::changed);
    connect(&session_, &LeagueSession::teamsChanged, this, &SeasonCharts::changed);
    connect(&session_, &LeagueSession::scheduleChanged, this, &SeasonCharts::changed);
    connect(&session_, &LeagueSession::predictionsChanged, this, &SeasonCharts::changed);
    connect(&session_, &LeagueSession::leagueReset, this, &SeasonCharts::changed);

    setOuterSizeTwips(this, kWidthTwips, kHeightTwips);
    placeBelowMain(this, 0);
    // The page is read and drawn when the window shows (see showEvent).
}

void SeasonCharts::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Drawn once the layout has given each chart its size, so that a chart
    // is laid out once, not again at the window's size.
    if (!shown_) {
        // Set before the call, as showPage does nothing while it is false. It stays true when the
        // window is hidden, so showing it again does not draw the page a second time.
        shown_ = true;
        showPage();
    }
}

SeasonCharts::~SeasonCharts()
{
    // The worker holds a pointer to this window, and a std::thread destroyed while it can still be
    // joined ends the program. So it is stopped while all the members still exist.
    stopComputing();
}

QString SeasonCharts::team() const
{
    return team_->currentText();
}

int SeasonCharts::division() const
{
    // Divisions are numbered from 1 and the list from 0: the first entry gives 1.
    return division_->currentIndex() + 1;
}

bool SeasonCharts::racesReady() const
{
    // The last outlook sets missing_ to 0 but leaves the page stale until it is drawn again, so
    // both are tested: the races are ready once the drawn chart has all the outlooks it asked for.
    return !stale_[RacePage] && missing_ == 0;
}

void SeasonCharts::changed()
{
    // Done for each signal, also while a redraw is pending, so that the redraw finds every page
    // stale.
    stale_.fill(true);
    if (changePending_)
        return;
    changePending_ = true;
    // Runs when control is back in the event loop, so a save that sends three signals in a row
    // draws once. With `this` as its context the call is dropped if the window is deleted first.
    QTimer::singleShot(0, this, [this] {
        changePending_ = false;
        showPage();
    });
}

// Brings the page in view up to date. It is called on a change of tab, team or division and after
// a save; a page out of view stays stale and costs nothing until it is opened.
void SeasonCharts::showPage()
{
    if (!shown_)
        return;
    const int page = tabs_->currentIndex();
    if (stale_[static_cast<std::size_t>(page)]) {
        stale_[static_cast<std::size_t>(page)] = false;
        if (page == TeamPage)
            drawTeam();
        else if (page == RacePage)
            drawRaces();
        else
            drawPredictions();
    }
    // Needed even when nothing was drawn, because another page may have no chart to save.
    updateSaveButtons();
}

void SeasonCharts::drawTeam()
{
    const QString team = team_->currentText();
    auto changes = session_.teamSeasonChanges(toFileText(team));
    // A season that cannot be read counts as one without games. The page then hides its charts and
    // saving is switched off, while the note tells the two cases apart.
    games_ = changes ? teamSeasonGames(*changes) : std::vector<ChartedGame>{};
    if (!changes)
        setNote(teamNote_, toQString(changes.error().message));
    else if (games_.empty())
        setNote(teamNote_, noTeamGames(team));
    else
        setNote(teamNote_, {});
    const bool drawn = !games_.empty();
    teamCharts_->setVisible(drawn);
    teamTable_->setVisible(drawn);
    strip_->setVisible(drawn);
    // Both charts are out of date now. Just the one in the open tab is drawn below; the other
    // waits until its tab is opened.
    teamChartDrawn_ = {false, false};
    if (!drawn)
        return;
    const QString strip = toQString(resultStrip(games_));
    strip_->setText(QStringLiteral("Won-lost-tied: %1").arg(strip));
    strip_->setAccessibleName(QStringLiteral("Won-lost-tied strip: %1").arg(strip));
    fillTable(teamTable_, charts::teamTable(games_));
    teamTable_->setAccessibleName(
        QStringLiteral("The %1' games: the numbers of the charts").arg(team));
    drawTeamChart();
}

// Serves both drawTeam and a change of tab. With the points open after a save the flags become
// {true, false}; opening the averages draws them and gives {true, true}, and going back draws
// nothing.
void SeasonCharts::drawTeamChart()
{
    const auto shown = static_cast<std::size_t>(teamCharts_->currentIndex());
    if (games_.empty() || teamChartDrawn_[shown])
        return;
    teamChartDrawn_[shown] = true;
    if (shown == 0)
        drawTeamChartIn(pointsView_, [&](QChart* into) {
            return charts::teamPointsChart(team(), games_, into);
        });
    else
        drawTeamChartIn(averagesView_, [&](QChart* into) {
            return charts::teamAveragesChart(team(), games_, into);
        });
}

void SeasonCharts::drawRaces()
{
    RaceInput input = raceInput(session_);
    const bool drawable = input.problem.isEmpty();
    raceView_->setVisible(drawable);
    raceTable_->setVisible(drawable);
    if (!drawable) {
        // A worker still running would be computing for data that no longer holds. With missing_
        // at 0 and no race, racesReady says yes and there is nothing to save.
        stopComputing();
        missing_ = 0;
        race_.reset();
        setNote(raceNote_, input.problem);
        return;
    }
    weekEnds_ = std::move(input.weeks.weeks);
    // The worker has its own copy of the schedule, so this one can be replaced while it still
    // runs.
    schedule_ = std::move(*input.schedule);
    std::vector<WeekEnd> missing;
    for (const WeekEnd& end : weekEnds_) {
        // Looked up by the week's end and the schedule together, so a change to either asks for a
        // new outlook and weeks left as they were are not computed again.
        if (!outlooks_.find(end, schedule_))
            missing.push_back(end);
    }
    // Drawn at once from the outlooks at hand, so the page is not empty while the worker computes
    // the others.
    race_ = divisionRace(division(), weekEnds_, outlooks_, schedule_);
    setChart(raceView_, charts::raceChart(*race_));
    fillTable(raceTable_, charts::raceTable(*race_));
    raceTable_->setAccessibleName(
        QStringLiteral("The %1 race week by week: the numbers of the chart")
            .arg(division_->currentText()));
    // Counts for the new run alone. Results of the old run still in the queue cannot lower it,
    // because computeRaces cancels that run before control returns to the event loop.
    missing_ = static_cast<int>(missing.size());
    QStringList problems;
    for (const std::string& problem : input.weeks.problems)
        problems << toQString(problem);
    QString note = problems.join(QLatin1Char('\n'));
    if (missing_ > 0) {
        if (!note.isEmpty())
            note += QLatin1Char('\n');
        note += QStringLiteral("Computing the chances after %1 more weeks...").arg(missing_);
    }
    setNote(raceNote_, note);
    computeRaces(std::move(missing), schedule_);
}

void SeasonCharts::computeRaces(std::vector<WeekEnd> missing, const Schedule& schedule)
{
    // Must come before worker_ is assigned below: assigning to a thread that can still be joined
    // ends the program.
    stopComputing();
    if (missing.empty())
        return;
    // Each run gets a flag of its own, so starting a new run never revives a cancelled one. It is
    // shared because the worker and its queued calls may still read it after stopComputing has let
    // go of cancel_.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    OutlookOptions options = raceOptions();
    // A plain pointer, kept valid by the share of the flag that the worker's function holds.
    options.cancel = cancel_.get();
    // Each week's outlook is kept as soon as it is computed, on the window's
    // thread; the race is drawn again when the last one is in.
    worker_ =
        std::thread([this, missing = std::move(missing), schedule, options, cancel = cancel_] {
            for (const WeekEnd& end : missing) {
                auto outlook = RaceOutlooks::compute(end, schedule, options);
                // The flag is read again here, as it may have been set just after the outlook was
                // finished.
                if (!outlook || *cancel)
                    return;
                // Queued to the window's thread, where outlooks_ and missing_ are used. The worker
                // goes on with the next week without waiting for it.
                QMetaObject::invokeMethod(
                    this,
                    [this, end, schedule, outlook = std::move(*outlook), cancel]() mutable {
                        // This call may have been in the queue before the run was cancelled; its
                        // outlook is then dropped and missing_, which by now belongs to another
                        // run, is left alone.
                        if (*cancel)
                            return;
                        outlooks_.keep(end, schedule, std::move(outlook));
                        // With 3 weeks missing, the first two results leave 2 and 1 and just
                        // change the note; the third leaves 0 and has the race drawn again.
                        if (--missing_ > 0) {
                            setNote(raceNote_,
                                    QStringLiteral("Computing the chances after %1 "
                                                   "more weeks...")
                                        .arg(missing_));
                            return;
                        }
                        stale_[RacePage] = true;
                        // If another page is open, the stale mark is enough: the race is drawn
                        // when its page is next opened.
                        if (tabs_->currentIndex() == RacePage)
                            showPage();
                    },
                    Qt::QueuedConnection);
            }
        });
}

void SeasonCharts::stopComputing()
{
    // The flag comes before the join, which would otherwise wait for all the weeks left.
    if (cancel_)
        *cancel_ = true;
    // Waits at most for the worker to notice the flag. The worker never waits for the window's
    // thread in turn, so the two cannot block each other. With no run started, nothing happens.
    if (worker_.joinable())
        worker_.join();
    cancel_.reset();
}

void SeasonCharts::drawPredictions()
{
    auto loaded = session_.predictionRecord();
    // An unreadable record gives no weeks, so one test below hides the chart and table both for an
    // error and for a season without results.
    predictionWeeks_ = loaded ? predictionWeeks(loaded->record) : std::vector<PredictionWeek>{};
    const bool drawn = !predictionWeeks_.empty();
    if (!loaded)
        setNote(predictionNote_, toQString(loaded.error().message));
    else if (!drawn)
        setNote(predictionNote_, noPredictions());
    else
        setNote(predictionNote_, toQString(seasonVerdict(loaded->record.season)));
    predictionView_->setVisible(drawn);
    predictionTable_->setVisible(drawn);
    if (!drawn)
        return;
    setChart(predictionView_, charts::predictionChart(predictionWeeks_));
    fillTable(predictionTable_, charts::predictionTable(predictionWeeks_));
}

// Gives functions that make the charts anew, not the charts on the screen, so saving leaves those
// alone. Each holds a copy of its data and stays usable after the page changes. The team page
// gives both its charts, even if one tab was never opened.
QList<charts::ChartMaker> SeasonCharts::currentCharts() const
{
    switch (tabs_->currentIndex()) {
    case TeamPage: {
        if (games_.empty())
            return {};
        const QString name = team();
        return {[name, games = games_] { return charts::teamPointsChart(name, games); },
                [name, games = games_] { return charts::teamAveragesChart(name, games); }};
    }
    case RacePage:
        if (!race_ || race_->weeks.empty())
            return {};
        return {[race = *race_] { return charts::raceChart(race); }};
    default:
        if (predictionWeeks_.empty())
            return {};
        return {[weeks = predictionWeeks_] { return charts::predictionChart(weeks); }};
    }
}

// Also proposed as the file name: for the Bears, a PNG is offered as "Season of the Bears.png".
QString SeasonCharts::currentTitle() const
{
    switch (tabs_->currentIndex()) {
    case TeamPage:
        return QStringLiteral("Season of the %1").arg(team());
    case RacePage:
        return QStringLiteral("%1 Race").arg(division_->currentText());
    default:
        return QStringLiteral("Prediction Record Chart");
    }
}

void SeasonCharts::updateSaveButtons()
{
    const int page = tabs_->currentIndex();
    // The same conditions under which currentCharts gives a chart; the two must be changed
    // together.
    const bool drawn = page == TeamPage ? !games_.empty()
        : page == RacePage              ? race_ && !race_->weeks.empty()
                                        : !predictionWeeks_.empty();
    for (QPushButton* button : {savePng_, saveSvg_, savePdf_})
        button->setEnabled(drawn);
}

void SeasonCharts::saveAs(const QString& kind)
{
    const QString title = currentTitle();
    static const QMap<QString, QString> kFilters = {
        {QStringLiteral("png"), QStringLiteral("PNG pictures (*.png)")},
        {QStringLiteral("svg"), QStringLiteral("SVG drawings (*.svg)")},
        {QStringLiteral("pdf"), QStringLiteral("PDF documents (*.pdf)")}};
    QString chosen = FileDialogs::saveFileName(
        QStringLiteral("Save \"%1\" as %2").arg(title, kind.toUpper()),
        pathText(session_.folder() / toFileText(title + QLatin1Char('.') + kind)),
        kFilters.value(kind));
    if (chosen.isEmpty())
        return;
    // A name typed without a suffix gets that of the button pressed, so "bears" becomes
    // "bears.svg"; a name with a suffix is kept as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + kind;
    // Asked for after the name is chosen, so the file gets the data held at that moment, and
    // tested again in case no chart is left.
    const QList<charts::ChartMaker> drawn = currentCharts();
    if (drawn.isEmpty())
        return;
    if (kind == QLatin1String("pdf")) {
        ReportDocument document{title, {}, {}};
        for (const charts::ChartMaker& chart : drawn)
            document.drawings.append(charts::chartDrawing(chart));
        QString error;
        if (!writeReportPdf(document, systemPath(chosen), &error))
            Messages::show(error);
        return;
    }
    const QByteArray bytes =
        kind == QLatin1String("png") ? charts::chartsPng(drawn) : charts::chartsSvg(drawn, title);
    // The length is passed along because PNG data contains zero bytes, at which a view made from
    // the pointer alone would end.
    const Status written = replaceOutputFile(
        systemPath(chosen), std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written)
        Messages::show(toQString(written.error().message));
}

namespace views {

// Prints up to four charts: the team's two, a division's race and the prediction record. One
// without data is left out, and a page of text takes their place when none is left.
BuiltReport buildSeasonCharts(LeagueSession& session)
{
    BuiltReport report;
    ReportPrinter printer(QStringLiteral("Season Charts"), report);
    int pages = 0;
    const auto print = [&](const charts::ChartMaker& chart) {
        printer.printDrawing(charts::chartDrawing(chart));
        ++pages;
    };
    auto* window = WindowRegistry::find<SeasonCharts>();
    RaceOutlooks own;
    // An open window lends its outlooks: weeks it has computed are not computed again, and those
    // computed here are kept for it. Without a window they last for this report.
    RaceOutlooks& outlooks = window ? window->outlooks() : own;

    // The team: the window's, else the first with a game this season.
    QString team = window ? window->team() : QString();
    std::vector<ChartedGame> games;
    const auto gamesOf = [&](const QString& name) {
        auto changes = session.teamSeasonChanges(toFileText(name));
        return changes ? teamSeasonGames(*changes) : std::vector<ChartedGame>{};
    };
    // A team chosen in the window is kept even if it has no games, and its two charts are then
    // left out. Without a window, the first team in roster order with a game is taken.
    if (!team.isEmpty()) {
        games = gamesOf(team);
    } else {
        for (std::string_view name : teamNames()) {
            games = gamesOf(toQString(name));
            if (!games.empty()) {
                team = toQString(name);
                break;
            }
        }
    }
    if (!games.empty()) {
        print([team, games] { return charts::teamPointsChart(team, games); });
        print([team, games] { return charts::teamAveragesChart(team, games); });
    }

    // The division: the window's, else the team's.
    int division = window ? window->division() : 1;
    if (!window && !team.isEmpty()) {
        // Division 1 stays if no team was found or no division lists the team.
        for (const Division& each : divisions()) {
            if (std::find(each.members.begin(), each.members.end(), toFileText(team))
                != each.members.end())
                division = each.number;
        }
    }
    RaceInput input = raceInput(session);
    if (input.problem.isEmpty()) {
        for (const WeekEnd& end : input.weeks.weeks) {
            if (outlooks.find(end, *input.schedule))
                continue;
            // Computed here and now, unlike in the window, because the race must be complete
            // before it is printed. No cancel flag is set, so the report waits for every missing
            // week.
            if (auto outlook = RaceOutlooks::compute(end, *input.schedule, raceOptions()))
                outlooks.keep(end, *input.schedule, std::move(*outlook));
        }
        const DivisionRace race =
            divisionRace(division, input.weeks.weeks, outlooks, *input.schedule);
        print([race] { return charts::raceChart(race); });
    }

    auto loaded = session.predictionRecord();
    const std::vector<PredictionWeek> weeks =
        loaded ? predictionWeeks(loaded->record) : std::vector<PredictionWeek>{};
    if (!weeks.empty())
        print([weeks] { return charts::predictionChart(weeks); });

    // Not one chart was printed, so the report explains what it will show instead of coming out
    // empty.
    if (pages == 0) {
        printer.endLine(QStringLiteral("Season Charts"));
        printer.endLine();
        for (const char* line :
             {"No game has been entered this season yet. Once games are entered, this",
              "report shows a team's points for and against in each game with its",
              "won-lost-tied strip, its running averages after each game, each",
              "division's race week by week and the prediction record week by week,",
              "one chart a page."})
            printer.endLine(QString::fromLatin1(line));
    }
    printer.endDoc();
    return report;
}

} // namespace views

namespace {

void openSeasonChartsWindow(LeagueSession& session)
{
    WindowRegistry::open<SeasonCharts>([&session] { return new SeasonCharts(session); });
}

// Gives the program the version and the two functions it may call, so it needs no other name from
// this library.
const views::SeasonChartsEntry kSeasonChartsEntry{views::kSeasonChartsVersion,
                                                  openSeasonChartsWindow, views::buildSeasonCharts};

} // namespace
} // namespace tolvane

// What the program looks up in this library (views/season_charts_library.h).
extern "C" Q_DECL_EXPORT const tolvane::views::SeasonChartsEntry* tolvaneSeasonChartsEntry()
{
    // The entry is a constant of the library, so the pointer holds for as long as the library
    // stays loaded and the caller must not delete it. The C linkage keeps the function's name
    // plain, so it can be looked up by its text.
    return &tolvane::kSeasonChartsEntry;
}
