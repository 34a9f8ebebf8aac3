/*
 * Computes each team's chances for the rest of the season on a worker thread and shows them in one
 * table per division. refresh() stops a running job, reads the situation from the session and
 * starts a new thread, whose result returns through the event queue to finish(). A generation
 * number, raised at each start and stop, marks late messages so that they are dropped. The outlook
 * shown and the situation it came from are replaced together, since the key games and the CSV need
 * both. The functions at the end load a schedule and build the printed report, which computes its
 * own outlook with the window's settings.
 */
#include "predict/season_outlook_window.h"

#include "core/recorded_save.h"
#include "kit/file_dialogs.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "kit/report_printer.h"
#include "kit/window_keys.h"
#include "kit/windowregistry.h"
#include "league/plain_words.h"
#include "league/text_file.h"
#include "predict/commands.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace tolvane {
namespace {

// A computation that ends sooner than this never shows the progress bar or the Cancel button.
constexpr int kDefaultProgressDelay = 300; // milliseconds
// The range of the progress bar: a computation one quarter done stands at 250.
constexpr int kProgressSteps = 1000;
constexpr std::size_t kReportColumns = 100; // a message on the printed page, per line
// The key games' column is at least this many average characters wide, so
// that each key game fits a line, or wraps into readable ones, at any scale.
constexpr int kKeyGamesCharacters = 62;

// The values are column numbers and must keep the order of headings(). The places take
// kDivisionSize columns from FirstPlaceColumn, which is 6; with the five places headed there,
// BestColumn is 11 and ColumnCount 14, the number of headings.
enum Column {
    TeamColumn,
    RecordColumn,
    LeftColumn,
    WinsColumn,
    RangeColumn,
    DivisionColumn,
    FirstPlaceColumn,
    BestColumn = FirstPlaceColumn + kDivisionSize,
    MarkColumn,
    KeyGamesColumn,
    ColumnCount
};

QStringList headings()
{
    return {QStringLiteral("Team"),         QStringLiteral("W-L-T"),
            QStringLiteral("Left"),         QStringLiteral("Mean\nwins"),
            QStringLiteral("Wins\n10-90%"), QStringLiteral("Win\ndivision"),
            QStringLiteral("1st"),          QStringLiteral("2nd"),
            QStringLiteral("3rd"),          QStringLiteral("4th"),
            QStringLiteral("5th"),          QStringLiteral("Best\nrecord"),
            QStringLiteral("Mark"),         QStringLiteral("What matters most")};
}

// The rows are as many as a division has teams and stay so; showTables() only replaces their
// items.
QTableWidget* makeTable(QWidget* parent, const Division& division)
{
    auto* table = new QTableWidget(kDivisionSize, ColumnCount, parent);
    table->setObjectName(QStringLiteral("Division%1").arg(division.number));
    table->setAccessibleName(
        QStringLiteral("The outlook of the %1").arg(toQString(division.caption)));
    table->setHorizontalHeaderLabels(headings());
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    // The key games wrap within their column rather than run out of the table.
    table->setWordWrap(true);
    // Neither scroll bar is needed: fitHeight() makes the table as tall as its rows,
    // alignColumns() sets its least width, and the page around it does the scrolling.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

// The table as tall as its rows, so that the page scrolls rather than it.
void fitHeight(QTableWidget* table)
{
    // The row heights must be settled before they are added up. With a header of 40 pixels, a
    // frame of 1 and five rows of 20, the height is 40 + 2 + 100 = 142.
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
}

// The six tables with the same column widths, so that they read as one page.
// Each is at least as wide as its columns and a readable key games column, so
// that on a narrow or scaled screen the page scrolls sideways instead of
// squeezing the key games.
void alignColumns(const std::array<QTableWidget*, kDivisionCount>& tables)
{
    int total = 0;
    // Stops before the last column, the key games, which stretches over whatever width is left.
    for (int column = 0; column + 1 < ColumnCount; ++column) {
        int width = 0;
        // Measures the column in all tables before setting it in any: contents 50, 62 and 55
        // pixels wide would make it 62 everywhere.
        for (QTableWidget* table : tables) {
            table->resizeColumnToContents(column);
            width = std::max(width, table->columnWidth(column));
        }
        for (QTableWidget* table : tables)
            table->setColumnWidth(column, width);
        total += width;
    }
    for (QTableWidget* table : tables) {
        // With characters 7 pixels wide on average the key games get 434 pixels; other columns of
        // 700 in total and a frame of 1 then make the least width 1136.
        const int keyGames = table->fontMetrics().averageCharWidth() * kKeyGamesCharacters;
        table->setMinimumWidth(total + keyGames + 2 * table->frameWidth());
    }
}

// The item belongs to nobody until the caller puts it into a table, which then owns it.
QTableWidgetItem* cell(const QString& text, bool number, bool bold = false)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

QString chance(double value, bool proved)
{
    return toQString(chanceText(value, proved));
}

} // namespace

SeasonOutlookWindow::SeasonOutlookWindow(LeagueSession& league, QWidget* parent)
    : QWidget(parent)
    , league_(league)
    , seed_(new QLineEdit(this))
    , seasons_(new QSpinBox(this))
    , compute_(new QPushButton(tr("C&ompute"), this))
    , method_(new QLabel(this))
    , meaning_(new QLabel(this))
    , lag_(new QLabel(this))
    , problems_(new QLabel(this))
    , progress_(new QProgressBar(this))
    , cancel_(new QPushButton(tr("Ca&ncel"), this))
    , progressDelay_(new QTimer(this))
{
    setWindowTitle(tr("Season Outlook"));

    seed_->setObjectName(QStringLiteral("Seed"));
    seed_->setAccessibleName(tr("Random seed"));
    // Nineteen digits are the most that fit in every case: 9999999999999999999 is below the
    // largest 64-bit unsigned value, about 1.8 times 10 to the 19th, while twenty digits could
    // exceed it. The empty text is still possible, and seed() deals with it.
    seed_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,19}")), seed_));
    seed_->setText(QString::number(kDefaultOutlookSeed));
    // Room for the nineteen digits and about two more for the box's own margins.
    seed_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 21);
    seasons_->setObjectName(QStringLiteral("Seasons"));
    seasons_->setAccessibleName(tr("Seasons to sample"));
    seasons_->setRange(1000, 1000000);
    seasons_->setSingleStep(10000);
    seasons_->setGroupSeparatorShown(true);
    seasons_->setValue(kDefaultOutlookSeasons);
    compute_->setObjectName(QStringLiteral("Compute"));
    compute_->setAccessibleName(tr("Compute the outlook with this seed and number of seasons"));
    connect(compute_, &QPushButton::clicked, this, &SeasonOutlookWindow::refresh);
    // Enter in the seed or the seasons box computes (the registry's keys).
    WindowKeys::setMainButton(this, compute_);

    method_->setObjectName(QStringLiteral("Method"));
    method_->setWordWrap(true);
    meaning_->setObjectName(QStringLiteral("Meaning"));
    meaning_->setWordWrap(true);
    meaning_->setText(toQString(outlookMeaningText()));
    meaning_->setAccessibleName(meaning_->text());
    lag_->setObjectName(QStringLiteral("Lag"));
    lag_->setWordWrap(true);
    lag_->hide();
    problems_->setObjectName(QStringLiteral("Problems"));
    problems_->setWordWrap(true);
    QPalette red = problems_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    problems_->setPalette(red);
    problems_->hide();

    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setAccessibleName(tr("Progress of the computation"));
    progress_->setRange(0, kProgressSteps);
    progress_->hide();
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setAccessibleName(tr("Cancel the computation"));
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, &SeasonOutlookWindow::cancel);
    // Started once by each refresh() that begins a computation, and stopped when the job ends, so
    // a quick one does not make the bar and the button flash up.
    progressDelay_->setSingleShot(true);
    progressDelay_->setInterval(kDefaultProgressDelay);
    connect(progressDelay_, &QTimer::timeout, this, [this] {
        if (!computing())
            return;
        progress_->show();
        cancel_->show();
    });

    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    // A table's index is its division's index in divisions(); showTables() and divisionTable()
    // rely on this.
    for (std::size_t d = 0; d < divisions().size(); ++d) {
        const Division& division = divisions()[d];
        auto* caption = new QLabel(toQString(division.caption), page);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        tables_[d] = makeTable(page, division);
        caption->setBuddy(tables_[d]);
        pageLayout->addWidget(caption);
        pageLayout->addWidget(tables_[d]);
        // The table has its rows already, though still empty, so the page is laid out sensibly
        // before the first outlook arrives.
        fitHeight(tables_[d]);
    }
    alignColumns(tables_);
    pageLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Divisions"));
    scroll->setWidget(page);
    // The page then fills the view when there is room, but is not made smaller than the tables'
    // least width; below that the scroll area scrolls sideways.
    scroll->setWidgetResizable(true);

    auto* print = new QPushButton(tr("&Print"), this);
    print->setObjectName(QStringLiteral("Print"));
    print->setAccessibleName(tr("Print the season outlook"));
    connect(print, &QPushButton::clicked, this,
            [this] { printBuiltReport(predict::buildSeasonOutlook(league_)); });
    auto* save = new QPushButton(tr("&Save as CSV..."), this);
    save->setObjectName(QStringLiteral("SaveCsv"));
    save->setAccessibleName(tr("Save the outlook as comma-separated text"));
    connect(save, &QPushButton::clicked, this, &SeasonOutlookWindow::saveCsv);
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    close->setAccessibleName(tr("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* seedLabel = new QLabel(tr("S&eed:"), this);
    seedLabel->setBuddy(seed_);
    auto* seasonsLabel = new QLabel(tr("Se&asons:"), this);
    seasonsLabel->setBuddy(seasons_);
    auto* settings = new QHBoxLayout;
    settings->addWidget(seedLabel);
    settings->addWidget(seed_);
    settings->addSpacing(12);
    settings->addWidget(seasonsLabel);
    settings->addWidget(seasons_);
    settings->addWidget(compute_);
    settings->addSpacing(12);
    settings->addWidget(progress_, 1);
    settings->addWidget(cancel_);
    settings->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addWidget(method_);
    layout->addWidget(meaning_);
    layout->addWidget(lag_);
    layout->addWidget(problems_);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    resize(twipsToPixels(17400), twipsToPixels(10200));
    placeBelowMain(this, 0);
    keepOnScreen(this);
    followLeague();
    // Comes last, as it writes to the labels, the tables and the progress widgets built above.
    refresh();
}

// The one place where the window learns that the league changed: the outlook
// depends on the team files and the schedule, so it is computed again after
// every save of either (a game entry, a correction, a reset, a schedule
// loaded, an undo of any of them).
void SeasonOutlookWindow::followLeague()
{
    // Both signals lead to a full refresh(), which abandons a computation based on the older
    // files.
    connect(&league_, &LeagueSession::teamsChanged, this, &SeasonOutlookWindow::refresh);
    connect(&league_, &LeagueSession::scheduleChanged, this, &SeasonOutlookWindow::refresh);
}

SeasonOutlookWindow::~SeasonOutlookWindow()
{
    // The worker's functions hold a pointer to this window, so it must have ended before the
    // members go. Destroying a thread that is still joinable would also end the whole program.
    stopJob();
}

// An open window is not computed again here, as it follows the league's changes by itself.
void SeasonOutlookWindow::showOutlook(LeagueSession& league)
{
    WindowRegistry::open<SeasonOutlookWindow>(
        [&league] { return new SeasonOutlookWindow(league); });
}

// Static, so that the report can ask whether or not a window is open; without one, the options
// keep their defaults.
OutlookOptions SeasonOutlookWindow::currentOptions()
{
    OutlookOptions options;
    if (const auto* open = WindowRegistry::find<SeasonOutlookWindow>()) {
        // The outlook the window shows, else the settings it shows.
        options.seed = open->outlook_ ? open->outlook_->seed : open->seed();
        // An exact outlook was not sampled, so its count says nothing about the setting and the
        // box is read instead. For a sampled one the outlook wins: if it was made with 50000
        // seasons and the box has since been changed to 20000, this gives 50000.
        options.seasons =
            open->outlook_ && !open->outlook_->exact ? open->outlook_->seasons : open->seasons();
    }
    return options;
}

std::uint64_t SeasonOutlookWindow::seed() const
{
    const std::string text = seed_->text().toStdString();
    std::uint64_t value = kDefaultOutlookSeed;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number. An empty box or a value too large gives an error, and
    // \"12a\" would stop at the letter, short of the end; each case falls back to the default
    // seed.
    if (error != std::errc() || end != text.data() + text.size())
        return kDefaultOutlookSeed;
    return value;
}

int SeasonOutlookWindow::seasons() const
{
    return seasons_->value();
}

void SeasonOutlookWindow::refresh()
{
    // Comes first, so that there is at most one job, and computing_ is not replaced while one is
    // under way.
    stopJob();
    // Writes back the seed really used: an emptied box shows the default again, and leading zeros
    // vanish.
    seed_->setText(QString::number(seed()));
    const Result<SeasonSituation> read = league_.seasonSituation();
    if (!read) {
        // Without a situation the old outlook no longer counts, so both are dropped and saveCsv()
        // finds nothing to save.
        situation_.reset();
        outlook_.reset();
        computing_.reset();
        for (QTableWidget* table : tables_)
            table->clearContents();
        method_->clear();
        lag_->hide();
        showProblems(toQString(read.error().message));
        // Sent on failure too, so that whoever waits for the end of a refresh is not left waiting.
        emit outlookFinished();
        return;
    }
    // Kept apart from situation_, which still belongs to the outlook on show. finish() moves it
    // over only when the computation succeeds.
    computing_ = *read;
    QStringList notes;
    for (const std::string& note : computing_->notes)
        notes << toQString(note);
    showProblems(notes.join(QLatin1Char('\n')));
    const std::optional<int> week = league_.seasonDay().seasonWeek;
    // Outside a known season week there is nothing to compare with, so no note is shown.
    const std::optional<std::string> lagging =
        week ? lagNote(*computing_, *week) : std::optional<std::string>();
    lag_->setText(lagging ? toQString(*lagging) : QString());
    lag_->setAccessibleName(lag_->text());
    lag_->setVisible(lagging.has_value());
    // Until the new numbers come, the ones shown keep saying where they are from.
    method_->setText(
        outlook_
            ? tr("Computing... The outlook shown: %1").arg(toQString(outlookMethodText(*outlook_)))
            : tr("Computing..."));

    OutlookOptions options;
    options.seed = seed();
    options.seasons = seasons();
    // One or two threads: hardware_concurrency() may return 0 when the number is unknown, which
    // becomes 1, and 8 becomes 2.
    options.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 2U));
    job_ = std::make_unique<Job>();
    // Points into the job, so the job must not be destroyed before its thread has ended; stopJob()
    // and finish() both join first.
    options.cancel = &job_->cancel;
    // The functions below keep a copy of this number, while the member moves on with the next
    // start or stop.
    const int generation = ++generation_;
    options.progress = [this, generation](double done) {
        // Progress is reported from the computation, outside the window's thread, where widgets
        // must not be touched. The queued call carries the number over.
        QMetaObject::invokeMethod(
            this,
            [this, generation, done] {
                // A message queued by a stopped job can arrive when the next one is running, and
                // would make the new bar jump.
                if (generation == generation_)
                    progress_->setValue(static_cast<int>(done * kProgressSteps));
            },
            Qt::QueuedConnection);
    };
    progress_->setValue(0);
    compute_->setEnabled(false);
    progressDelay_->start();
    // The computation gets its own copy of the situation, and hands its result
    // back to the window's thread.
    job_->thread = std::thread([this, generation, situation = *computing_, options] {
        // Behind a shared pointer the result passes through the queue without being copied. The
        // optional inside is empty when the computation gave no outlook, which finish() reports as
        // cancelled.
        auto outlook =
            std::make_shared<std::optional<SeasonOutlook>>(computeOutlook(situation, options));
        QMetaObject::invokeMethod(
            this, [this, generation, outlook] { finish(generation, outlook); },
            Qt::QueuedConnection);
    });
}

// Only sets the flag and does not wait. The thread still delivers its message, and finish() then
// puts the window in order; without a job nothing happens.
void SeasonOutlookWindow::cancel()
{
    if (job_)
        job_->cancel = true;
}

void SeasonOutlookWindow::stopJob()
{
    if (!job_)
        return;
    // The flag goes up before the join, which holds the window's thread until the worker notices
    // it. The worker cannot be waiting for this thread in turn, because its messages are queued
    // and not blocking.
    job_->cancel = true;
    if (job_->thread.joinable())
        job_->thread.join();
    job_.reset();
    // Its result, still on its way, is for an older generation and is dropped.
    ++generation_;
    progressDelay_->stop();
    progress_->hide();
    cancel_->hide();
    compute_->setEnabled(true);
}

void SeasonOutlookWindow::finish(int generation,
                                 const std::shared_ptr<std::optional<SeasonOutlook>>& outlook)
{
    // The result of a job stopped meanwhile: stopJob() has already cleaned up, and a newer job may
    // be running that must be left alone.
    if (generation != generation_)
        return;
    // Posting this message was the worker's last step, so the wait is short. It is still needed,
    // as the thread may not be destroyed while joinable.
    if (job_ && job_->thread.joinable())
        job_->thread.join();
    job_.reset();
    progressDelay_->stop();
    progress_->hide();
    cancel_->hide();
    compute_->setEnabled(true);
    if (*outlook) {
        // Both are set before showTables(), which words the key games from situation_. Setting
        // only one would pair an outlook with the situation of another.
        outlook_ = **outlook;
        situation_ = computing_;
        showTables(*outlook_);
        method_->setText(toQString(outlookMethodText(*outlook_)));
    } else {
        // The tables keep the outlook computed before, with its own seed and N.
        method_->setText(outlook_ ? tr("Cancelled; the outlook shown is the one computed before: "
                                       "%1")
                                        .arg(toQString(outlookMethodText(*outlook_)))
                                  : tr("Cancelled. Press Compute to start again."));
    }
    // After a cancelled run this drops the newer situation, and situation_ keeps the one that fits
    // the tables.
    computing_.reset();
    method_->setAccessibleName(method_->text());
    emit outlookFinished();
}

// Expects situation_ to belong to the outlook given. Items of an earlier outlook are deleted by
// the tables as new ones take their cells.
void SeasonOutlookWindow::showTables(const SeasonOutlook& outlook)
{
    for (std::size_t d = 0; d < divisions().size(); ++d) {
        QTableWidget* table = tables_[d];
        const auto order = outlookOrder(outlook, divisions()[d]);
        for (int row = 0; row < kDivisionSize; ++row) {
            // A team index from 0, while teamName() is called with numbers from 1: index 0 asks
            // for team 1.
            const int t = order[static_cast<std::size_t>(row)];
            const TeamOutlook& team = outlook.teams[static_cast<std::size_t>(t)];
            const bool marked = team.mark != OutlookMark::None;
            table->setItem(row, TeamColumn, cell(toQString(teamName(t + 1)), false, marked));
            table->setItem(
                row, RecordColumn,
                cell(QStringLiteral("%1-%2-%3").arg(team.wins).arg(team.losses).arg(team.ties),
                     false));
            table->setItem(row, LeftColumn, cell(QString::number(team.gamesLeft), true));
            table->setItem(row, WinsColumn, cell(toQString(meanWinsText(team.meanWins)), true));
            table->setItem(
                row, RangeColumn,
                cell(QStringLiteral("%1-%2").arg(team.winsLow).arg(team.winsHigh), true));
            // Winning the division is taking first place, so the proof for place 0 serves here as
            // well.
            table->setItem(row, DivisionColumn,
                           cell(chance(team.divisionChance, team.placeProved[0]), true, true));
            for (int place = 0; place < kDivisionSize; ++place) {
                const auto p = static_cast<std::size_t>(place);
                // Places count from 0, so the third place, 2, goes into column 6 + 2 = 8.
                table->setItem(row, FirstPlaceColumn + place,
                               cell(chance(team.placeChance[p], team.placeProved[p]), true));
            }
            table->setItem(row, BestColumn,
                           cell(chance(team.bestRecordChance, team.bestRecordProved), true));
            table->setItem(row, MarkColumn, cell(toQString(markText(team.mark)), false, marked));
            // One line per key game. The tooltip repeats them all, and a team without key games
            // gets an empty cell.
            QStringList keys;
            for (const KeyGame& key : team.keyGames)
                keys << toQString(keyGameText(*situation_, key, t));
            QTableWidgetItem* item = cell(keys.join(QLatin1Char('\n')), false);
            item->setToolTip(item->text());
            table->setItem(row, KeyGamesColumn, item);
        }
        fitHeight(table);
    }
    // Done once after all tables are filled, since a column's width depends on the widest text in
    // any of them.
    alignColumns(tables_);
}

// Sets what is read aloud along with what is seen; an empty text hides the label so that it takes
// no room.
void SeasonOutlookWindow::showProblems(const QString& text)
{
    problems_->setText(text);
    problems_->setAccessibleName(text);
    problems_->setVisible(!text.isEmpty());
}

void SeasonOutlookWindow::saveCsv()
{
    // Both are missing until the first computation succeeds. While a later one runs they still
    // hold the outlook on show, and that is what is saved.
    if (!outlook_ || !situation_) {
        Messages::show(tr("There is no outlook to save yet."));
        return;
    }
    saveCsvAs(
        tr("Save the Season Outlook"), league_.folder(), QStringLiteral("Season Outlook"),
        [this] { return Result<std::string>(outlookCsv(*situation_, *outlook_)); },
        tr("The season outlook was not saved."));
}

// Sets how long a computation runs before the bar and Cancel appear; 0 shows them at the next turn
// of the event loop.
void SeasonOutlookWindow::setProgressDelay(int milliseconds)
{
    progressDelay_->setInterval(milliseconds);
}

QTableWidget* SeasonOutlookWindow::divisionTable(int division) const
{
    // Counts from 0. An index out of range throws std::out_of_range, a negative one too, as the
    // cast makes it very large.
    return tables_.at(static_cast<std::size_t>(division));
}

QString SeasonOutlookWindow::method() const
{
    return method_->text();
}

QString SeasonOutlookWindow::problems() const
{
    return problems_->isHidden() ? QString() : problems_->text();
}

QString SeasonOutlookWindow::meaning() const
{
    return meaning_->text();
}

QString SeasonOutlookWindow::lag() const
{
    // The label keeps its hidden state whether or not the window is on screen, so a note counts as
    // shown as soon as refresh() has set it.
    return lag_->isHidden() ? QString() : lag_->text();
}

bool SeasonOutlookWindow::progressShown() const
{
    return !progress_->isHidden();
}

namespace predict {

void loadSeasonSchedule(LeagueSession& league)
{
    const QString path = FileDialogs::openFileName(
        QStringLiteral("Load the season schedule"), pathText(league.folder()),
        QStringLiteral("Schedules (*.csv *.txt);;All files (*)"));
    // The path is empty when the user closes the dialog without choosing, and then nothing
    // happens.
    if (!path.isEmpty())
        loadSeasonScheduleFrom(league, path);
}

void loadSeasonScheduleFrom(LeagueSession& league, const QString& path)
{
    // The file is read completely before anything is saved, so an unreadable one leaves the league
    // as it was.
    const Result<Schedule> schedule = readScheduleFile(systemPath(path));
    if (!schedule) {
        Messages::show(QStringLiteral("The schedule was not loaded:\n%1\n\nNothing was changed. "
                                      "Correct the file and load it again.")
                           .arg(toQString(schedule.error().message)));
        return;
    }
    // The outcome has two parts. A failure to write the files ends the loading here; a failure of
    // the history alone is reported below, and the schedule still counts as loaded.
    const SaveOutcome saved = league.saveSchedule(*schedule);
    if (!saved.files) {
        Messages::show(QStringLiteral("%1\nThe schedule was not loaded.")
                           .arg(toQString(saved.files.error().message)));
        return;
    }
    if (!saved.history)
        Messages::show(toQString(
            historyFailureMessage(std::string(kScheduleFile) + " was saved", saved.history)));
    // The weeks named are those of the first and last games, so this needs at least one game and
    // games in week order.
    const auto& games = schedule->games;
    Messages::show(QStringLiteral("The season schedule is loaded: %1 games, weeks %2 to %3.")
                       .arg(games.size())
                       .arg(games.front().week)
                       .arg(games.back().week));
}

void openSeasonOutlook(LeagueSession& league)
{
    SeasonOutlookWindow::showOutlook(league);
}

// Computes in the caller's thread and returns when done, without using the window's job. Only the
// seed and the number of seasons come from an open window.
BuiltReport buildSeasonOutlook(const LeagueSession& league)
{
    BuiltReport report;
    const Result<SeasonSituation> situation = league.seasonSituation();
    if (!situation) {
        ReportPrinter printer(QStringLiteral("Season Outlook"), report);
        printer.fontSize(8);
        // Without a schedule (or with a team file that cannot be read) the
        // report still comes out, one page saying why it holds no outlook,
        // its lines no wider than the outlook's own.
        const std::string& message = situation.error().message;
        std::size_t start = 0;
        // Takes the message apart at its line breaks and wraps each piece. For \"ab\\ncd\", of
        // length 5, the first round ends at 2 and prints \"ab\"; the next starts at 3, finds no
        // break, ends at 5 and prints \"cd\"; start is then 6 and the loop stops. The limit to
        // size() turns \"not found\" into the end of the text.
        while (start <= message.size()) {
            const std::size_t end = std::min(message.find('\n', start), message.size());
            for (const std::string& line :
                 wrapWords(std::string_view(message).substr(start, end - start), kReportColumns))
                printer.endLine(toQString(line));
            start = end + 1;
        }
        printer.endDoc();
        return report;
    }
    OutlookOptions options = SeasonOutlookWindow::currentOptions();
    options.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 2U));
    const std::optional<SeasonOutlook> outlook = computeOutlook(*situation, options);
    // With no outlook the report goes back as it was created, before a printer has written to it.
    if (!outlook)
        return report;
    ReportPrinter printer(QStringLiteral("Season Outlook"), report);
    printer.fontSize(8);
    for (const std::string& line : outlookReportLines(*situation, *outlook))
        printer.endLine(toQString(line));
    printer.endDoc();
    return report;
}

} // namespace predict
} // namespace tolvane
