/*
 * Builds the program's main window and routes its menu items and toolbar buttons through one table
 * of named commands. The constructor fills commands_ and then creates the menus, the picture strip
 * with its toolbars and the status bar. A click carries just an item name to runCommand, which
 * looks the action up at that moment, so the name given to a menu action or button must match a
 * key in commands_. The first show queues the journal start, the recovery and the check for a
 * league, in that order. Closing the window closes the registered windows and quits the
 * application.
 */
#include "shell/main_window.h"

#include "entry/commands.h"
#include "league/team_record.h"
#include "predict/commands.h"
#include "shell/about.h"
#include "shell/fonts.h"
#include "shell/help_command.h"
#include "shell/journal_start.h"
#include "shell/league_folder.h"
#include "shell/look.h"
#include "shell/messages.h"
#include "shell/placement.h"
#include "shell/reports.h"
#include "shell/season_calendar.h"
#include "shell/table_exports.h"
#include "shell/to_qstring.h"
#include "shell/windowregistry.h"
#include "views/commands.h"
#include "views/season_history.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <filesystem>

namespace tolvane {
namespace {

// The design size of the main window's picture area, in twips.
constexpr double kClientWidthTwips = 9432;
constexpr double kToolbarHeightTwips = 324;

// The object name is more than a label: buildMenus later passes it to runCommand, so a name
// without an entry in commands_ gives an item that does nothing when clicked.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// The items that preview a report and save it as PDF.
QString previewItemName(const ReportKind& report)
{
    // The prefix keeps the three commands of one report apart in commands_: an item named "abc"
    // prints, "preview_abc" previews and "pdf_abc" saves.
    return QStringLiteral("preview_") + report.itemName;
}

QString pdfItemName(const ReportKind& report)
{
    return QStringLiteral("pdf_") + report.itemName;
}

// The undo puts files back and closes the windows that showed them; the
// Season History, when it was open, comes back with the undo in it.
void undoChange()
{
    // Asked before the undo, because the undo may close that window and a later look would not
    // find it.
    const bool historyOpen = WindowRegistry::find<SeasonHistory>() != nullptr;
    entry::undoLastChange();
    if (historyOpen)
        views::openSeasonHistory();
}

QIcon imageListIcon(int image)
{
    return QIcon(QStringLiteral(":/images/icon%1.png").arg(image));
}

} // namespace

Main::Main(QWidget* parent)
    : QMainWindow(parent)
    , helpLauncher_([](const QString& document, QString* error) {
        return launchHelpDocument(document, error);
    })
    , installedHelp_(installedHelpDocument())
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Football Tolvane"));
    setWindowIcon(imageListIcon(1));
    setWindowFlags(frameFlags(Frame::SystemFixedMinimizable));

    // The keys are the object names that buildMenus gives its items and the names that
    // buildClientArea hands to makeToolbar. Renaming one here means renaming it there too.
    commands_ = {
        {QStringLiteral("predictionRecord"), predict::openPredictionRecord},
        {QStringLiteral("r"), entry::resetSeason},
        {QStringLiteral("undoChange"), [] { undoChange(); }},
        {QStringLiteral("seasonHistory"), views::openSeasonHistory},
        {QStringLiteral("ex"), [this] { exitProgram(); }},
        {QStringLiteral("oall"), views::openOverallStatistics},
        {QStringLiteral("single"), views::openTeamStatistics},
        {QStringLiteral("tr"), views::openStandings},
        {QStringLiteral("es"), entry::openGameEntry},
        {QStringLiteral("ag"), predict::openWeeklyMatch},
        {QStringLiteral("sing"), predict::openSingleGame},
        {QStringLiteral("ets"), entry::openCorrection},
        {QStringLiteral("hm"), [this] { openHelp(); }},
        {QStringLiteral("a"), [this] { openAbout(); }},
    };

    // Each report is printed, previewed and saved as PDF from its one entry.
    for (const ReportKind& report : reportKinds()) {
        // The lambdas capture the report by value, so the stored commands do not depend on the
        // loop's reference once the constructor has returned.
        commands_.insert(report.itemName, [report] { printReport(report); });
        commands_.insert(previewItemName(report), [report] { previewReport(report); });
        commands_.insert(pdfItemName(report), [report] { saveReportAsPdf(report); });
    }
    for (const TableExport& table : tableExports())
        commands_.insert(table.itemName, [table] { exportTable(table); });

    buildMenus();
    buildClientArea();
    buildStatusBar();
    // Taken only after the menus, the central picture and the status bar exist, since the size
    // hint is worked out from them. The placement below then uses the final width and height.
    setFixedSize(sizeHint());

    // Centred across the screen, close to its top.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Qt gives pixels while the placement functions calculate in twips, so both the screen and
        // the window are converted first.
        const QRect area = screen->geometry();
        moveWindowTwips(this,
                        mainWindowLeftTwips(pixelsToTwips(area.width()), pixelsToTwips(width())),
                        mainWindowTopTwips(pixelsToTwips(area.height()), pixelsToTwips(height())));
    }
    // Needs the panels made by buildStatusBar; before that call the pointers in panels_ are null.
    showCalendar(QDate::currentDate());
    setMainWindow(this);
}

// A name that is not in the table, or one whose function is empty, is ignored without a message.
void Main::runCommand(const QString& itemName)
{
    const auto command = commands_.constFind(itemName);
    if (command != commands_.constEnd() && *command)
        (*command)();
}

// Inserting under an existing name replaces its action. Menu items and buttons keep only the name
// and look it up on each click, so the replacement also works for those already built.
void Main::setCommand(const QString& itemName, const std::function<void()>& action)
{
    commands_.insert(itemName, action);
}

// The launcher must hold a callable function, because openHelp calls it without checking.
void Main::setHelpLauncher(HelpLauncher launcher)
{
    helpLauncher_ = std::move(launcher);
}

void Main::setInstalledHelpDocument(const QString& path)
{
    installedHelp_ = path;
}

// Creates the items first and connects them in one pass at the end, so an item added here needs
// only a name and an entry in commands_, not a connection of its own.
void Main::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QMenu* print = file->addMenu(QStringLiteral("Print"));
    print->menuAction()->setObjectName(QStringLiteral("p"));
    for (const ReportKind& report : reportKinds())
        addItem(print, report.itemName, report.caption);
    // The same reports again, to look at before printing or to keep as PDF.
    print->addSeparator();
    QMenu* preview = print->addMenu(QStringLiteral("Print Preview..."));
    preview->menuAction()->setObjectName(QStringLiteral("pp"));
    QMenu* pdf = print->addMenu(QStringLiteral("Save as PDF..."));
    pdf->menuAction()->setObjectName(QStringLiteral("pdf"));
    for (const ReportKind& report : reportKinds()) {
        addItem(preview, previewItemName(report), report.caption);
        addItem(pdf, pdfItemName(report), report.caption);
    }
    // The tables, for a spreadsheet.
    QMenu* tables = file->addMenu(QStringLiteral("Export as CSV"));
    tables->menuAction()->setObjectName(QStringLiteral("csv"));
    for (const TableExport& table : tableExports())
        addItem(tables, table.itemName, table.caption);
    // The trailing space is part of the caption, and tellWhenNoLeague quotes the caption with it.
    // Change both together.
    addItem(file, QStringLiteral("r"), QStringLiteral("Reset "));
    // The history is read only when the menu opens, so that a long history
    // never slows the program's start.
    QAction* undo = addItem(file, QStringLiteral("undoChange"), QStringLiteral("Undo Last Change"));
    // The item names the change it would undo, as the history holds it now.
    connect(file, &QMenu::aboutToShow, undo, [undo] { undo->setText(entry::undoMenuText()); });
    addItem(file, QStringLiteral("ex"), QStringLiteral("Exit"));

    QMenu* menu = menuBar()->addMenu(tr("&Menu"));
    addItem(menu, QStringLiteral("oall"), QStringLiteral("Overall Stats"));
    addItem(menu, QStringLiteral("single"), QStringLiteral("Single team Stats"));
    addItem(menu, QStringLiteral("tr"), QStringLiteral("Team Records"));
    addItem(menu, QStringLiteral("es"), QStringLiteral("Enter Stats"));
    QMenu* match = menu->addMenu(QStringLiteral("Match"));
    match->menuAction()->setObjectName(QStringLiteral("atc"));
    addItem(match, QStringLiteral("ag"), QStringLiteral("All Games"));
    addItem(match, QStringLiteral("sing"), QStringLiteral("Single Game"));
    addItem(menu, QStringLiteral("ets"), QStringLiteral("Edit Team Stats"));
    addItem(menu, QStringLiteral("seasonHistory"), QStringLiteral("Season History"));
    addItem(menu, QStringLiteral("predictionRecord"), tr("Prediction Record"));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    addItem(help, QStringLiteral("hm"), QStringLiteral("Help me"));
    addItem(help, QStringLiteral("a"), QStringLiteral("About"));

    // The search is recursive, so it also reaches the items inside submenus. Actions that open a
    // submenu are skipped although they have names, and separators are skipped because they have
    // none.
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        if (action->menu() || action->objectName().isEmpty())
            continue;
        const QString name = action->objectName();
        connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
    }
}

void Main::buildClientArea()
{
    auto* area = new QLabel(this);
    area->setObjectName(QStringLiteral("Background"));
    const QPixmap background(QStringLiteral(":/images/background.png"));
    const int width = twipsToPixels(kClientWidthTwips);
    // The strip is 8 pixels taller than the toolbars that lie along its top.
    const int height = twipsToPixels(kToolbarHeightTwips) + 8;
    area->setPixmap(
        background.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    area->setFixedSize(width, height);
    setCentralWidget(area);

    // Yard markers spread evenly along the top of the right two thirds.
    QFont markerFont = designFont(QStringLiteral("Impact"), 10.2, true);
    markerFont.setUnderline(true);
    const QStringList markers = {QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("20"),
                                 QStringLiteral("10"), QStringLiteral("G")};
    const int firstThird = width / 3;
    // Integer division gives each marker an equal cell. With a width of 630, firstThird is 210 and
    // step is 420 / 5 = 84.
    const int step = (width - firstThird) / static_cast<int>(markers.size());
    for (int i = 0; i < markers.size(); ++i) {
        auto* marker = new QLabel(markers[i], area);
        marker->setFont(markerFont);
        marker->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        marker->adjustSize();
        // Centres the label in its cell, which needs the width set by adjustSize. With the cells
        // above, marker 2 has its cell at 210 + 168 = 378, and a label 24 wide moves a further 30,
        // to 408.
        marker->move(firstThird + step * i + (step - marker->width()) / 2, 2);
    }

    QToolBar* first = makeToolbar(
        QStringLiteral("Toolbar1"),
        {QStringLiteral("oall"), QStringLiteral("single"), QStringLiteral("tr"),
         QStringLiteral("es")},
        {2, 6, 3, 7},
        {QStringLiteral("Over-All Statistics"), QStringLiteral("Single Team Statistics"),
         QStringLiteral("Team Records"), QStringLiteral("Enter Last games Statistics")});
    // The toolbar becomes a child of the picture instead of being docked in the window, so no
    // layout places it and its geometry is set by hand, relative to the picture.
    first->setParent(area);
    // The design width is a minimum: where the style's buttons need more room, the size hint wins
    // and no button is cut off.
    first->setGeometry(0, 0, std::max(twipsToPixels(1452), first->sizeHint().width()),
                       twipsToPixels(kToolbarHeightTwips));

    QToolBar* second = makeToolbar(
        QStringLiteral("Toolbar2"), {QStringLiteral("ag"), QStringLiteral("sing")}, {4, 5},
        {QStringLiteral("Match upcoming games"), QStringLiteral("Match a single games")});
    second->setParent(area);
    // QRect::right() is the last pixel inside the rectangle, so adding 1 puts the toolbars edge to
    // edge: a first toolbar 97 wide ends at 96 and the second starts at 97.
    second->setGeometry(first->geometry().right() + 1, 0,
                        std::max(twipsToPixels(732), second->sizeHint().width()),
                        twipsToPixels(kToolbarHeightTwips));
}

// The three lists run in parallel and are indexed by the position in commands, so images and tips
// must be at least as long as it.
QToolBar* Main::makeToolbar(const QString& name, const QStringList& commands,
                            const QList<int>& images, const QStringList& tips)
{
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(name);
    toolbar->setAccessibleName(name);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(16, 16));
    for (int i = 0; i < commands.size(); ++i) {
        QAction* button = toolbar->addAction(imageListIcon(images[i]), tips[i]);
        button->setObjectName(QStringLiteral("%1Button%2").arg(name).arg(i + 1));
        button->setToolTip(tips[i]);
        // Although this is a reference, the lambda below captures a copy of the string, which
        // stays valid after the caller's list is gone.
        const QString& command = commands[i];
        connect(button, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
    return toolbar;
}

void Main::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        panels_[i] = panel;
        // Panel 4 is sized to its text; the others share the rest.
        bar->addWidget(panel, i == 3 ? 0 : 1);
    }
    // Fills the date at once, as the timer first fires after a full minute.
    refreshDate();

    // The date panel keeps itself current, also past midnight.
    auto* clock = new QTimer(this);
    clock->setInterval(60 * 1000);
    connect(clock, &QTimer::timeout, this, &Main::refreshDate);
    clock->start();
}

// Writes the first panel only; the other four get their texts from showCalendar.
void Main::refreshDate()
{
    panels_[0]->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

void Main::showCalendar(const QDate& today)
{
    // Qt counts Monday as 1 to Sunday as 7, while the calendar is given Sunday as 1 to Saturday as
    // 7. Sunday becomes 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
    const SeasonDay day = computeSeasonDay(today.month(), today.day(), today.dayOfWeek() % 7 + 1);
    panels_[1]->setText(toQString(day.weekdayName));
    panels_[2]->setText(toQString(day.weekText));
    panels_[3]->setText(toQString(day.offSeasonText));
    panels_[4]->setText(toQString(day.gameDayText));
}

void Main::openHelp()
{
    const QString league = QDir::currentPath();
    // Chosen anew on each call, so a changed league folder content or a path from
    // setInstalledHelpDocument counts from the next opening.
    const QString document = helpDocumentToOpen(league, installedHelp_);
    if (document.isEmpty()) {
        Messages::show(tr("The help document %1 is not in the league folder:\n%2\n\nand no "
                          "copy was installed with the program.")
                           .arg(kHelpDocument, QDir::toNativeSeparators(league)));
        return;
    }
    QString error;
    if (helpLauncher_(document, &error))
        return;
    // The league's own copy fails with the system's words, as it always has;
    // the installed copy also says where it is, so it can be opened by hand.
    const bool ownCopy = QFileInfo(document).absolutePath() == QDir(league).absolutePath();
    Messages::show(ownCopy ? error : helpNotOpenedMessage(document, error));
}

void Main::openAbout()
{
    WindowRegistry::open<About>();
}

// Goes through close() so that Exit and the window's own close button both end in closeEvent.
void Main::exitProgram()
{
    close();
}

void Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again after being hidden, but the
    // start-up work must run once.
    if (!shownOnce_) {
        shownOnce_ = true;
        // Once the window is on the screen, so the user sees what it is about.
        QTimer::singleShot(0, this, [this] {
            // An older league's history is moved into the journal, and a
            // change cut short by a crash is settled, before anything else
            // reads the league.
            startLeagueJournal();
            // The check for a league comes after this, so that it judges the folder as the
            // recovery has left it.
            entry::recoverUnfinishedChange();
            tellWhenNoLeague();
        });
    }
}

void Main::tellWhenNoLeague()
{
    // A single team file is enough to count as a league; the message appears only when none
    // exists.
    const std::filesystem::path folder = leagueFolder();
    if (anyTeamFileExists(folder))
        return;
    Messages::show(tr("No league was found in this folder:\n%1\n\n"
                      "To start a new season, choose \"Reset \" in the File menu. "
                      "It creates the files of all 30 teams.")
                       .arg(pathText(folder)));
}

void Main::closeEvent(QCloseEvent* event)
{
    // Every change is already on disk, so the program ends at once.
    WindowRegistry::closeAll();
    // Accepting the event closes this window but would not end the program, because runProgram
    // turns off quitting on the last closed window. The explicit quit() ends the event loop.
    event->accept();
    QApplication::quit();
}

} // namespace tolvane
