/*
 * Collects the week's pairings in 30 name boxes and stores them through the league session. The
 * boxes can be filled by the picker, from a games file or from the season schedule; the last two
 * both end in fill(), which also brings the picker's list up to date. Saving reads the boxes back
 * through typedWeek(), writes them, closes this window with its picker and starts the wait window.
 * The boxes are this window's only copy of the unsaved week, so a failed load or save leaves them
 * as they are.
 */
#include "predict/matchteamall.h"

#include "core/recorded_save.h"
#include "kit/file_dialogs.h"
#include "kit/look.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "kit/window_keys.h"
#include "kit/windowregistry.h"
#include "league/games_list.h"
#include "league/plain_words.h"
#include "league/schedule.h"
#include "league/weekly_games.h"
#include "predict/boxes.h"
#include "predict/countwait.h"
#include "predict/matchall.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <iterator>

namespace tolvane {
namespace {

constexpr double kClientWidth = 5772;
constexpr double kClientHeight = 3048;

// Left edges of the home box, the VS label and the visitor box in one column of games.
struct Column {
    double home;
    double versus;
    double visitor;
};
// Indexed by weekColumn(), whose result therefore has to be 0 or 1.
constexpr Column kColumns[2] = {{120, 1200, 1560}, {3000, 4080, 4440}};

} // namespace

matchteamall::matchteamall(LeagueSession& league, QWidget* parent)
    : QMainWindow(parent, frameFlags(Frame::FixedCaptionOnly))
    , league_(league)
{
    setWindowTitle(QStringLiteral("Weekly Match"));

    // The week's games can also come from a file, e.g. one kept in a spreadsheet.
    QMenu* games = menuBar()->addMenu(QStringLiteral("&Games"));
    games->menuAction()->setObjectName(QStringLiteral("g"));
    QAction* load = games->addAction(QStringLiteral("&Load Games from File..."));
    load->setObjectName(QStringLiteral("loadgames"));
    load->setShortcut(QKeySequence::Open);
    connect(load, &QAction::triggered, this, &matchteamall::loadGamesFromFile);
    QAction* fromSchedule = games->addAction(QStringLiteral("&Fill from Schedule"));
    fromSchedule->setObjectName(QStringLiteral("fillschedule"));
    connect(fromSchedule, &QAction::triggered, this, &matchteamall::fillFromSchedule);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("h"));
    help->menuAction()->setObjectName(QStringLiteral("h"));
    QAction* item = help->addAction(QStringLiteral("help"));
    item->setObjectName(QStringLiteral("he"));
    connect(item, &QAction::triggered, this, &matchteamall::showHelp);

    auto* area = new QWidget(this);
    area->setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setCentralWidget(area);

    for (int game = 1; game <= kWeeklyGames; ++game) {
        const Column& column = kColumns[predict::weekColumn(game)];
        const double top = predict::weekRowOffset(game);
        // Box numbers start at 1 and run home, visitor, home, visitor: game 1 has boxes 1 and 2,
        // game 15 has 29 and 30. The array starts at 0, so game 15 sits in elements 28 and 29. The
        // VS labels are numbered from 0, hence game - 1 below.
        const int home = 2 * game - 1;
        boxes_[home - 1] =
            predict::makeWeekNameBox(area, QStringLiteral("Text1(%1)").arg(home),
                                     tr("Game %1 home team").arg(game), column.home, top);
        predict::makeVersusLabel(area, QStringLiteral("Label1(%1)").arg(game - 1), 7.8,
                                 column.versus, top, 216, 216);
        boxes_[home] =
            predict::makeWeekNameBox(area, QStringLiteral("Text1(%1)").arg(home + 1),
                                     tr("Game %1 visitor").arg(game), column.visitor, top);
    }

    auto* doneButton = new QPushButton(QStringLiteral("&Done"), area);
    doneButton->setObjectName(QStringLiteral("Command1"));
    setGeometryTwips(doneButton, 3720, 2520, 972, 492);
    connect(doneButton, &QPushButton::clicked, this, &matchteamall::done);
    WindowKeys::setMainButton(this, doneButton);
    // One box with text, even only blanks, counts as unsaved typing; the counts in the questions
    // further down trim first and so skip such a box.
    WindowKeys::setUnsavedTyping(this, [this] {
        return std::any_of(std::begin(boxes_), std::end(boxes_),
                           [](const QLineEdit* box) { return !box->text().isEmpty(); });
    });

    // Ctrl+Enter saves too, but a save that would remove games already in
    // Team.dat that these boxes do not hold asks first.
    WindowKeys::setKeyboardSaveCheck(this, [this] { return confirmReplacingSavedGames(); });

    // The central area has a fixed size, so the hint is that area plus the menu bar.
    setFixedSize(sizeHint());
    placeBelowMain(this, kFormLeftOffsetTwips);

    WindowRegistry::open<matchall>();
}

void matchteamall::setName(int box, const QString& name)
{
    if (box >= 1 && box <= kBoxes)
        boxes_[box - 1]->setText(name);
}

void matchteamall::showHelp()
{
    Messages::show(QStringLiteral("Okay...Pick the home team first of every game played that "
                                  "week if there are any bye's simply do put them in!!!"));
}

void matchteamall::loadGamesFromFile()
{
    const QString path = FileDialogs::openFileName(tr("Load the week's games"), QDir::currentPath(),
                                                   tr("Games lists (*.csv *.txt);;All files (*)"));
    if (!path.isEmpty())
        loadGames(path);
}

void matchteamall::loadGames(const QString& path)
{
    // The whole file is read before a box is touched, so an error leaves earlier picks in place.
    const Result<std::vector<Game>> games = readGamesList(systemPath(path));
    if (!games) {
        Messages::show(tr("The games were not loaded:\n%1\n\nNothing was filled in. Correct "
                          "the file and load it again.")
                           .arg(toQString(games.error().message)));
        return;
    }
    fill(*games);
}

void matchteamall::fillFromSchedule()
{
    const std::optional<int> week = league_.seasonDay().seasonWeek;
    // A missing week and one outside the schedule's range both end here, so *week can be read
    // without a test below.
    if (!week || *week < kFirstScheduleWeek || *week > kLastScheduleWeek) {
        Messages::show(tr("The status bar shows no week of the season, so there is no week "
                          "of the schedule to fill in. Nothing was filled in."));
        return;
    }
    // Two layers to test: the Result fails when the schedule could not be read, and the optional
    // inside it is empty when there is no schedule yet.
    const Result<std::optional<Schedule>> schedule = league_.schedule();
    if (!schedule) {
        Messages::show(tr("%1\n\nNothing was filled in.").arg(toQString(schedule.error().message)));
        return;
    }
    if (!*schedule) {
        Messages::show(tr("There is no season schedule yet. Load one with File, \"Load Season "
                          "Schedule...\" in the main window. Nothing was filled in."));
        return;
    }
    std::vector<Game> games;
    for (const ScheduledGame& game : (*schedule)->gamesOfWeek(*week))
        games.push_back({game.home, game.visitor});
    if (games.empty()) {
        Messages::show(
            tr("The season schedule has no games in week %1. Nothing was filled in.").arg(*week));
        return;
    }
    // Teams already picked are replaced only when the user says so.
    const int picked = static_cast<int>(
        std::count_if(std::begin(boxes_), std::end(boxes_),
                      [](const QLineEdit* box) { return !box->text().trimmed().isEmpty(); }));
    // With empty boxes there is nothing to lose and no question is asked. Names are counted, not
    // pairings: one full game and a lone home team make 3 teams.
    if (picked > 0
        && !Messages::askYesNo(
            tr("The boxes already hold %1. Replace them with the %2 of week %3 of the season "
               "schedule?")
                .arg(toQString(countOf(picked, "team", "teams")),
                     toQString(countOf(static_cast<long long>(games.size()), "game", "games")))
                .arg(*week),
            Messages::kApplicationTitle, false))
        return;
    fill(games);
}

// Flattens the games into home, visitor order, so that placed[0] belongs in box 1. Boxes after the
// last name are cleared: with 13 games, boxes 27 to 30 become empty, and no name of an earlier
// filling is saved with the new week. The picker comes last, so that its list and next box match
// the result.
void matchteamall::fill(const std::vector<Game>& games)
{
    QStringList placed;
    for (const Game& game : games)
        placed << toQString(game.home) << toQString(game.visitor);
    for (int box = 1; box <= kBoxes; ++box)
        setName(box, box <= placed.size() ? placed[box - 1] : QString());
    if (auto* picker = WindowRegistry::find<matchall>())
        picker->followFilledBoxes(placed);
}

// Empty boxes are passed on too, so a text's position still tells its game and side.
WeeklyGames matchteamall::typedWeek() const
{
    std::array<std::string, kWeeklySlots> texts;
    for (int box = 0; box < kBoxes; ++box)
        texts[static_cast<std::size_t>(box)] = toFileText(boxes_[box]->text());
    return WeeklyGames{std::move(texts)};
}

// Looks for saved games that the boxes lack: if the file holds five games and the boxes have four
// of them, one would be lost and the question is asked. Only adding games loses none and asks
// nothing. done() does not call this itself.
bool matchteamall::confirmReplacingSavedGames()
{
    const Result<WeeklyGames> saved = league_.weeklyGames();
    if (!saved)
        return true; // Done says what is wrong with the file
    const std::vector<Game> lost = gamesLeftOut(*saved, typedWeek());
    if (lost.empty())
        return true;
    const int typed = static_cast<int>(
        std::count_if(std::begin(boxes_), std::end(boxes_),
                      [](const QLineEdit* box) { return !box->text().trimmed().isEmpty(); }));
    return Messages::askYesNo(
        tr("%1 holds %2 of the week that these boxes do not have. Saving the week now "
           "replaces them with the %3 typed here.\n\nSave the week as these boxes show it?")
            .arg(QString::fromLatin1(kWeeklyGamesFile),
                 toQString(countOf(static_cast<long long>(lost.size()), "game", "games")),
                 toQString(countOf(typed, "name", "names"))),
        Messages::kApplicationTitle, false);
}

void matchteamall::done()
{
    const WeeklyGames week = typedWeek();

    // The outcome has two parts. A failure of files stops here with the window open; a failure of
    // history is only reported, because the week's file has been saved by then.
    const SaveOutcome saved = league_.saveWeeklyGames(week);
    if (!saved.files) {
        Messages::show(tr("%1\nYour games are still in the Weekly Match window: "
                          "correct the problem and press Done again.")
                           .arg(toQString(saved.files.error().message)));
        return;
    }
    if (!saved.history)
        Messages::show(toQString(
            historyFailureMessage(std::string(kWeeklyGamesFile) + " was saved", saved.history)));

    // Reached only once the week is stored, since the wait window leads on to its predictions.
    close(); // closes the picker too
    WindowRegistry::open<countwait>([this] { return new countwait(league_); });
}

void matchteamall::closeEvent(QCloseEvent* event)
{
    // The picker has no close box of its own: it goes with this window.
    WindowRegistry::close(matchall::kWindowName);
    QMainWindow::closeEvent(event);
}

} // namespace tolvane
