#include "app/main_window.h"

#include "app/about.h"
#include "app/help_command.h"
#include "app/help_window.h"
#include "app/journal_start.h"
#include "app/reports.h"
#include "app/table_exports.h"
#include "core/season_calendar.h"
#include "entry/commands.h"
#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "kit/windowregistry.h"
#include "league/team_record.h"
#include "predict/commands.h"
#include "session/league_session.h"
#include "session/to_qstring.h"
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

// The items that preview a report and save it as PDF.
QString previewItemName(const ReportKind& report)
{
    return QStringLiteral("preview_") + report.itemName;
}

QString pdfItemName(const ReportKind& report)
{
    return QStringLiteral("pdf_") + report.itemName;
}

// Gives each item of a menu that has none an access letter: the first
// letter of its caption that no other item of the menu uses yet. Only for
// menus whose captions the program made up; the captions of the original
// menus stay exactly as they are.
void giveAccessKeys(QMenu* menu)
{
    QString used;
    for (const QAction* action : menu->actions()) {
        const qsizetype amp = action->text().indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < action->text().size())
            used += action->text().at(amp + 1).toLower();
    }
    for (QAction* action : menu->actions()) {
        QString text = action->text();
        if (action->isSeparator() || text.contains(QLatin1Char('&')))
            continue;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar letter = text.at(i).toLower();
            if (letter.isLetterOrNumber() && !used.contains(letter)) {
                used += letter;
                text.insert(i, QLatin1Char('&'));
                action->setText(text);
                break;
            }
        }
    }
}

QIcon imageListIcon(int image)
{
    return QIcon(QStringLiteral(":/images/icon%1.png").arg(image));
}

} // namespace

Main::Main(QWidget* parent)
    : QMainWindow(parent)
    , league_(LeagueSession::instance())
    , helpLauncher_([this](const QString& document, QString* error) {
        const int request = helpRequest_;
        return launchHelpDocument(
            document, error, helpOpener_,
            [this, request](const QString& message) { helpFailed(request, message); });
    })
    , installedHelp_(installedHelpDocument())
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Football Tolvane"));
    setWindowIcon(imageListIcon(1));
    setWindowFlags(frameFlags(Frame::SystemFixedMinimizable));

    buildClientArea(buildMenus());
    buildStatusBar();
    setFixedSize(sizeHint());
    // Season History opens the entry form on a game to correct.
    SeasonHistory::setGameCorrector(entry::correctGame);

    // Centred across the screen, close to its top.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        moveWindowTwips(this,
                        mainWindowLeftTwips(pixelsToTwips(area.width()), pixelsToTwips(width())),
                        mainWindowTopTwips(pixelsToTwips(area.height()), pixelsToTwips(height())));
        // A screen too small for the main window, or a desktop panel where
        // it would stand, must not hide its title bar.
        keepOnScreen(this);
    }
    showCalendar(QDate::currentDate());
    setMainWindow(this);
}

QAction* Main::addCommand(QMenu* menu, const QString& name, const QString& caption,
                          std::function<void()> run)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    commands_.push_back({action, std::move(run)});
    connect(action, &QAction::triggered, this, [this, action] { runCommand(action); });
    return action;
}

void Main::runCommand(const QAction* item) const
{
    for (const Command& command : commands_) {
        if (command.item == item) {
            command.run();
            return;
        }
    }
}

void Main::setCommand(const QAction* item, std::function<void()> run)
{
    for (Command& command : commands_) {
        if (command.item == item) {
            command.run = std::move(run);
            return;
        }
    }
}

void Main::setHelpLauncher(HelpLauncher launcher)
{
    helpLauncher_ = std::move(launcher);
}

void Main::setInstalledHelpDocument(const QString& path)
{
    installedHelp_ = path;
}

Main::ToolbarItems Main::buildMenus()
{
    ToolbarItems toolbar;
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QMenu* print = file->addMenu(QStringLiteral("Print"));
    print->menuAction()->setObjectName(QStringLiteral("p"));
    // Each report is printed, previewed and saved as PDF from its one entry.
    for (const ReportKind& report : reportKinds())
        addCommand(print, report.itemName, report.caption,
                   [this, report] { printReport(report, league_); });
    // The one report the program added to the menu gets an access letter.
    if (auto* record =
            print->findChild<QAction*>(QStringLiteral("recordPrint"), Qt::FindDirectChildrenOnly))
        record->setText(QStringLiteral("&Prediction Record"));
    // The same reports again, to look at before printing or to keep as PDF.
    print->addSeparator();
    QMenu* preview = print->addMenu(QStringLiteral("Print Pre&view..."));
    preview->menuAction()->setObjectName(QStringLiteral("pp"));
    QMenu* pdf = print->addMenu(QStringLiteral("Save as P&DF..."));
    pdf->menuAction()->setObjectName(QStringLiteral("pdf"));
    for (const ReportKind& report : reportKinds()) {
        addCommand(preview, previewItemName(report), report.caption,
                   [this, report] { previewReport(report, league_); });
        addCommand(pdf, pdfItemName(report), report.caption,
                   [this, report] { saveReportAsPdf(report, league_); });
    }
    giveAccessKeys(preview);
    giveAccessKeys(pdf);
    // The tables, for a spreadsheet.
    QMenu* tables = file->addMenu(QStringLiteral("Export as &CSV"));
    tables->menuAction()->setObjectName(QStringLiteral("csv"));
    for (const TableExport& table : tableExports())
        addCommand(tables, table.itemName, table.caption, [table] { exportTable(table); });
    giveAccessKeys(tables);
    addCommand(file, QStringLiteral("loadSchedule"), QStringLiteral("&Load Season Schedule..."),
               [this] { predict::loadSeasonSchedule(league_); });
    addCommand(file, QStringLiteral("r"), QStringLiteral("Reset "),
               [this] { entry::resetSeason(league_); });
    // The history is read only when the menu opens, so that a long history
    // never slows the program's start.
    QAction* undo = addCommand(file, QStringLiteral("undoChange"), QStringLiteral("&Undo"),
                               [this] { entry::undoLastChange(league_); });
    // The item names the change it would undo, as the history holds it now,
    // or says why there is nothing to undo; it follows every change of the
    // history, so Ctrl+Z (from any window) and a screen reader see it current.
    entry::keepUndoItemCurrent(league_, undo, file);
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::ApplicationShortcut);
    addCommand(file, QStringLiteral("ex"), QStringLiteral("Exit"), [this] { exitProgram(); });

    QMenu* menu = menuBar()->addMenu(tr("&Menu"));
    toolbar.overall = addCommand(menu, QStringLiteral("oall"), QStringLiteral("Overall Stats"),
                                 [this] { views::openOverallStatistics(league_); });
    toolbar.teamStatistics =
        addCommand(menu, QStringLiteral("single"), QStringLiteral("Single team Stats"),
                   [this] { views::openTeamStatistics(league_); });
    toolbar.standings = addCommand(menu, QStringLiteral("tr"), QStringLiteral("Team Records"),
                                   [this] { views::openStandings(league_); });
    toolbar.gameEntry = addCommand(menu, QStringLiteral("es"), QStringLiteral("Enter Stats"),
                                   [this] { entry::openGameEntry(league_); });
    QMenu* match = menu->addMenu(QStringLiteral("Match"));
    match->menuAction()->setObjectName(QStringLiteral("atc"));
    toolbar.weeklyMatch = addCommand(match, QStringLiteral("ag"), QStringLiteral("All Games"),
                                     [this] { predict::openWeeklyMatch(league_); });
    toolbar.singleGame = addCommand(match, QStringLiteral("sing"), QStringLiteral("Single Game"),
                                    [this] { predict::openSingleGame(league_); });
    addCommand(menu, QStringLiteral("ets"), QStringLiteral("Edit Team Stats"),
               [this] { entry::openCorrection(league_); });
    addCommand(menu, QStringLiteral("seasonHistory"), QStringLiteral("Season &History"),
               [this] { views::openSeasonHistory(league_); });
    addCommand(menu, QStringLiteral("predictionRecord"), tr("&Prediction Record"),
               [this] { predict::openPredictionRecord(league_); });
    addCommand(menu, QStringLiteral("seasonOutlook"), QStringLiteral("Season &Outlook"),
               [this] { predict::openSeasonOutlook(league_); });
    addCommand(menu, QStringLiteral("seasonCharts"), QStringLiteral("Season &Charts"),
               [this] { views::openSeasonCharts(league_); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* contents = addCommand(help, QStringLiteral("helpContents"),
                                   QStringLiteral("&Contents"), [] { HelpWindow::showHelp(); });
    contents->setShortcut(QKeySequence::HelpContents);
    contents->setShortcutContext(Qt::ApplicationShortcut);
    addCommand(help, QStringLiteral("hm"), QStringLiteral("Help me"), [this] { openHelp(); });
    addCommand(help, QStringLiteral("a"), QStringLiteral("About"), [this] { openAbout(); });
    return toolbar;
}

void Main::buildClientArea(const ToolbarItems& items)
{
    auto* area = new QLabel(this);
    area->setObjectName(QStringLiteral("Background"));
    const QPixmap background(QStringLiteral(":/images/background.png"));
    const int width = twipsToPixels(kClientWidthTwips);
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
    const int step = (width - firstThird) / static_cast<int>(markers.size());
    for (int i = 0; i < markers.size(); ++i) {
        auto* marker = new QLabel(markers[i], area);
        marker->setFont(markerFont);
        marker->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        marker->adjustSize();
        marker->move(firstThird + step * i + (step - marker->width()) / 2, 2);
    }

    QToolBar* first = makeToolbar(
        QStringLiteral("Toolbar1"),
        {items.overall, items.teamStatistics, items.standings, items.gameEntry}, {2, 6, 3, 7},
        {QStringLiteral("Over-All Statistics"), QStringLiteral("Single Team Statistics"),
         QStringLiteral("Team Records"), QStringLiteral("Enter Last games Statistics")});
    first->setParent(area);
    first->setGeometry(0, 0, std::max(twipsToPixels(1452), first->sizeHint().width()),
                       twipsToPixels(kToolbarHeightTwips));

    QToolBar* second = makeToolbar(
        QStringLiteral("Toolbar2"), {items.weeklyMatch, items.singleGame}, {4, 5},
        {QStringLiteral("Match upcoming games"), QStringLiteral("Match a single games")});
    second->setParent(area);
    second->setGeometry(first->geometry().right() + 1, 0,
                        std::max(twipsToPixels(732), second->sizeHint().width()),
                        twipsToPixels(kToolbarHeightTwips));
}

QToolBar* Main::makeToolbar(const QString& name, const QList<QAction*>& items,
                            const QList<int>& images, const QStringList& tips)
{
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(name);
    toolbar->setAccessibleName(name);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(16, 16));
    for (int i = 0; i < items.size(); ++i) {
        QAction* button = toolbar->addAction(imageListIcon(images[i]), tips[i]);
        button->setObjectName(QStringLiteral("%1Button%2").arg(name).arg(i + 1));
        button->setToolTip(tips[i]);
        connect(button, &QAction::triggered, items[i], &QAction::trigger);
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
    refreshDate();

    // The date panel keeps itself current, also past midnight.
    auto* clock = new QTimer(this);
    clock->setInterval(60 * 1000);
    connect(clock, &QTimer::timeout, this, &Main::refreshDate);
    clock->start();
}

void Main::refreshDate()
{
    panels_[0]->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

void Main::showCalendar(const QDate& today)
{
    LeagueSession& league = league_;
    league.setCalendarDay(today);
    const SeasonDay day = league.seasonDay();
    panels_[1]->setText(toQString(day.weekdayName));
    panels_[2]->setText(toQString(day.weekText));
    panels_[3]->setText(toQString(day.offSeasonText));
    panels_[4]->setText(toQString(day.gameDayText));
    showReadOnlyNote(league);
}

void Main::showReadOnlyNote(const LeagueSession& league)
{
    // A league in a folder nothing can be written in is open for viewing:
    // the status bar says so for as long as the program runs, beside the
    // five panels, and its tip gives the reason.
    if (!league.readOnly() || readOnlyNote_)
        return;
    readOnlyNote_ = new QLabel(tr("Read-only: viewing only"), statusBar());
    readOnlyNote_->setObjectName(QStringLiteral("ReadOnlyNote"));
    readOnlyNote_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    readOnlyNote_->setContentsMargins(4, 0, 4, 0);
    setTextColour(readOnlyNote_, TextColour::Red);
    const QString why = toQString(league.canSave().error().message);
    readOnlyNote_->setToolTip(why);
    readOnlyNote_->setAccessibleName(readOnlyNote_->text());
    readOnlyNote_->setAccessibleDescription(why);
    statusBar()->addPermanentWidget(readOnlyNote_);
}

void Main::openHelp()
{
    const QString league = pathText(league_.folder());
    const QString document = helpDocumentToOpen(league, installedHelp_);
    if (document.isEmpty()) {
        Messages::show(tr("The help document %1 is not in the league folder:\n%2\n\nand no "
                          "copy was installed with the program.")
                           .arg(kHelpDocument, QDir::toNativeSeparators(league)));
        return;
    }
    QString error;
    const int request = ++helpRequest_;
    if (helpLauncher_(document, &error)) {
        // On a desktop where nothing shows the document (an opener that
        // starts a program without a window), the help is offered here.
        QTimer::singleShot(helpWait_, this, [this, request] { offerHelpWindow(request); });
        return;
    }
    helpAnswered_ = request;
    // The league's own copy fails with the system's words, as it always has;
    // the installed copy also says where it is, so it can be opened by hand.
    const bool ownCopy = QFileInfo(document).absolutePath() == QDir(league).absolutePath();
    Messages::show(ownCopy ? error : helpNotOpenedMessage(document, error));
}

void Main::setHelpWait(int milliseconds)
{
    helpWait_ = milliseconds;
}

void Main::setHelpOpener(const QString& opener)
{
    helpOpener_ = opener;
}

void Main::helpFailed(int request, const QString& message)
{
    // One message says both what failed and what can be done instead.
    if (helpAnswered_ >= request)
        return;
    helpAnswered_ = request;
    if (WindowRegistry::find<HelpWindow>()) {
        Messages::show(message);
        return;
    }
    if (Messages::askYesNo(message
                           + tr("\n\nShow the help in the program's own Help window? (Help, "
                                "Contents, or F1, opens it at any time.)")))
        HelpWindow::showHelp();
}

void Main::offerHelpWindow(int request)
{
    if (helpAnswered_ >= request)
        return;
    // A program that shows the document takes the focus; while the program
    // still has it, nothing has appeared.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive
        || WindowRegistry::find<HelpWindow>())
        return;
    helpAnswered_ = request;
    if (Messages::askYesNo(tr("The help document %1 has not appeared: this desktop may have no "
                              "program that shows it.\n\nShow the help in the program's own "
                              "Help window? (Help, Contents, or F1, opens it at any time.)")
                               .arg(kHelpDocument)))
        HelpWindow::showHelp();
}

void Main::openAbout()
{
    WindowRegistry::open<About>();
}

void Main::exitProgram()
{
    close();
}

void Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // Once the window is on the screen, so the user sees what it is about.
        QTimer::singleShot(0, this, [this] {
            // An older league's history is moved into the journal, and a
            // change cut short by a crash is settled, before anything else
            // reads the league.
            startLeagueJournal();
            entry::recoverUnfinishedChange(league_);
            tellWhenNoLeague();
        });
    }
}

void Main::tellWhenNoLeague()
{
    const LeagueSession& league = league_;
    if (league.anyTeamFile())
        return;
    Messages::show(tr("No league was found in this folder:\n%1\n\n"
                      "To start a new season, choose \"Reset \" in the File menu. "
                      "It creates the files of all 30 teams.")
                       .arg(pathText(league.folder())));
}

void Main::closeEvent(QCloseEvent* event)
{
    // Every change is already on disk, so the program ends at once.
    WindowRegistry::closeAll();
    event->accept();
    QApplication::quit();
}

void showMainWindow()
{
    auto* main = new Main;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
}

} // namespace tolvane
