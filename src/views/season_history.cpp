/*
 * Shows the journal's changes in a table whose model reads its lines page by page, and lets the
 * user filter by team, correct a game entry and save as CSV. A new filter and the session's
 * historyChanged signal both end in showTeam, which resets the model and words the note; reload
 * wraps it to bring back the user's place. Corrections go through one function shared by the whole
 * process, and until it is set a request does nothing.
 */
#include "views/season_history.h"

#include "kit/file_dialogs.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "league/history_lines.h"
#include "league/plain_words.h"
#include "league/roster.h"
#include "league/text_file.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace tolvane {

// The lines of the table, read from the journal a page at a time as the
// view scrolls down (fetchMore), newest first: opening the window reads one
// page, however long the season history is.
class HistoryTableModel : public QAbstractTableModel {
public:
    // The most lines asked of the journal in one read; 450 lines take three reads, of 200, 200 and
    // 50.
    static constexpr int kPageLines = 200;

    using QAbstractTableModel::QAbstractTableModel;

    // Starts again from the newest line, for all teams (empty) or one.
    // The error when the journal cannot be read.
    Status show(LeagueSession& league, const std::string& team)
    {
        beginResetModel();
        league_ = &league;
        team_ = team;
        lines_.clear();
        total_ = 0;
        Status status;
        const auto total = league.historyLineCount(team_);
        if (total)
            total_ = *total;
        else
            status = total.error();
        endResetModel();
        // Read only after the reset has ended, since fetchPage announces its rows as an insertion,
        // which must not be nested in a reset. A failed count leaves total_ at 0 and its error in
        // status, so no page is asked for.
        if (status && total_ > 0)
            status = fetchPage();
        return status;
    }

    int total() const { return total_; }
    const std::vector<HistoryLine>& lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Counts the lines read so far, not those recorded. A valid parent has no rows, as the
        // table is flat.
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 7;
    }

    bool canFetchMore(const QModelIndex& parent) const override
    {
        // Compares the lines read with those counted. fetchPage lowers total_ when reading stops
        // short, and that ends the asking.
        return !parent.isValid() && static_cast<int>(lines_.size()) < total_;
    }

    void fetchMore(const QModelIndex& parent) override
    {
        // Checked here too, because league_ is null until show has run; total_ is then 0 and the
        // fetch is refused.
        if (canFetchMore(parent))
            fetchPage();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::TextAlignmentRole) {
            // Week (1) and the two points columns (5 and 6) align right as numbers; the result (4)
            // aligns left as text.
            const bool number = index.column() == 1 || index.column() >= 5;
            return QVariant::fromValue(Qt::AlignVCenter
                                       | (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const HistoryLine& line = lines_[static_cast<std::size_t>(index.row())];
        // The order must match kHeaders and the widths in the window's constructor, since all
        // three are indexed by the column number.
        const std::string* texts[] = {&line.when,         &line.week,   &line.team,
                                      &line.change,       &line.result, &line.pointsFor,
                                      &line.pointsAgainst};
        return toQString(*texts[index.column()]);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        static const char* const kHeaders[] = {"When",   "Week",       "Team",          "Change",
                                               "Result", "Points For", "Points Against"};
        return QString::fromLatin1(kHeaders[section]);
    }

private:
    Status fetchPage()
    {
        // The next page continues from the number of the last line read. With no line read yet
        // there is no bound, and reading starts at the newest.
        const std::optional<int> before =
            lines_.empty() ? std::nullopt : std::optional<int>(lines_.back().number);
        auto page = league_->historyLines(team_, before, kPageLines);
        if (!page) {
            total_ = static_cast<int>(lines_.size()); // nothing more can be read
            return page.error();
        }
        if (page->empty()) {
            // The count promised more than could be read. Without lowering it, canFetchMore would
            // stay true and the loop in reload would not end.
            total_ = static_cast<int>(lines_.size());
            return {};
        }
        const int first = static_cast<int>(lines_.size());
        // The last row is inclusive: with 200 lines read, a page of 50 announces rows 200 to 249.
        // The view must hear of the insertion before lines_ grows.
        beginInsertRows({}, first, first + static_cast<int>(page->size()) - 1);
        lines_.insert(lines_.end(), page->begin(), page->end());
        endInsertRows();
        return {};
    }

    // Borrowed, not owned; null until the first show.
    LeagueSession* league_ = nullptr;
    std::string team_;
    // The index of a line is its row in the table.
    std::vector<HistoryLine> lines_;
    int total_ = 0;
};

namespace {

constexpr double kWidthTwips = 10200;
constexpr double kHeightTwips = 6000;

// The static is built at the first call, so setting the corrector at start-up does not depend on
// the order in which globals are initialised.
std::function<void(LeagueSession&, int)>& gameCorrector()
{
    static std::function<void(LeagueSession&, int)> corrector;
    return corrector;
}

} // namespace

void SeasonHistory::setGameCorrector(
    std::function<void(LeagueSession& league, int number)> corrector)
{
    // Replaces the corrector for every window of the process; an empty function turns corrections
    // off.
    gameCorrector() = std::move(corrector);
}

bool SeasonHistory::isCorrectable(const HistoryLine& line)
{
    // Goes by the exact wording, so a text with a suffix such as "(undone)" does not match.
    // Wherever these texts are written, a change of wording has to be made here too.
    return line.change == "Game entry" || line.change == "Game entry (corrected)";
}

SeasonHistory::SeasonHistory(LeagueSession& league, QWidget* parent)
    : QWidget(parent)
    , league_(league)
{
    setWindowTitle(QStringLiteral("Season History"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* teamLabel = new QLabel(QStringLiteral("&Team:"), this);
    team_ = new QComboBox(this);
    team_->setObjectName(QStringLiteral("teamFilter"));
    team_->setAccessibleName(QStringLiteral("Team"));
    // Index 0 means no filter; showTeam and saveAsCsv both test for an index above 0 before taking
    // the text as a team name.
    team_->addItem(QStringLiteral("All teams"));
    for (std::string_view name : teamNames())
        team_->addItem(toQString(name));
    teamLabel->setBuddy(team_);
    save_ = new QPushButton(QStringLiteral("&Save as CSV..."), this);
    save_->setObjectName(QStringLiteral("saveCsv"));
    save_->setAccessibleName(QStringLiteral("Save as CSV"));
    correct_ = new QPushButton(QStringLiteral("&Correct this game..."), this);
    correct_->setObjectName(QStringLiteral("correctGame"));
    correct_->setAccessibleName(QStringLiteral("Correct this game"));
    correct_->setToolTip(QStringLiteral("Opens the selected game entry in the entry form; Done "
                                        "rebuilds the team's record with the corrected game."));
    top->addWidget(teamLabel);
    top->addWidget(team_);
    top->addStretch(1);
    top->addWidget(correct_);
    top->addWidget(save_);
    layout->addLayout(top);

    model_ = new HistoryTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("historyTable"));
    table_->setAccessibleName(QStringLiteral("Season history"));
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    // One fixed height for all rows, the font's height plus 6 pixels, so that rows added while
    // scrolling need no measuring.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Column widths from the texts they hold at most, so that opening the
    // window does not measure every cell.
    const QFontMetrics metrics = table_->fontMetrics();
    const int widths[] = {
        metrics.horizontalAdvance(QStringLiteral("2026-10-05 19:30")) + 16,
        metrics.horizontalAdvance(QStringLiteral("Week")) + 20,
        metrics.horizontalAdvance(QStringLiteral("Cowboys, Steelers")) + 16,
        // the longest change, undone
        metrics.horizontalAdvance(QStringLiteral("Season schedule loaded (undone)")) + 16,
        metrics.horizontalAdvance(QStringLiteral("Result")) + 20,
        metrics.horizontalAdvance(QStringLiteral("Points For")) + 20,
        metrics.horizontalAdvance(QStringLiteral("Points Against")) + 20};
    // Starts with the frame on both sides, the vertical scroll bar and 4 spare pixels; the loop
    // adds the columns, and the sum sets the window's least width below.
    int tableWidth =
        2 * table_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    for (int column = 0; column < 7; ++column) {
        table_->setColumnWidth(column, widths[column]);
        tableWidth += widths[column];
    }
    layout->addWidget(table_, 1);
    // A game entry's row offers the correction in its context menu (the
    // right button, or the menu key on the selected row).
    correctAction_ = new QAction(QStringLiteral("Correct this game..."), table_);
    correctAction_->setObjectName(QStringLiteral("correctGameAction"));
    table_->addAction(correctAction_);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("historyNote"));
    note_->setWordWrap(true);
    layout->addWidget(note_);

    // Connected only after the combo box is filled: its first item changes the current index,
    // which would already read the history once.
    connect(team_, &QComboBox::currentIndexChanged, this, &SeasonHistory::showTeam);
    connect(save_, &QPushButton::clicked, this, &SeasonHistory::saveAsCsv);
    connect(correct_, &QPushButton::clicked, this, &SeasonHistory::correctSelectedGame);
    connect(correctAction_, &QAction::triggered, this, &SeasonHistory::correctSelectedGame);
    // Has to follow setModel, which gives the table a new selection model; a connection to an
    // earlier one would be lost.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SeasonHistory::updateCorrectable);
    // A reset clears the current row without emitting currentChanged, so the button and the menu
    // action need this second trigger.
    connect(model_, &QAbstractItemModel::modelReset, this, &SeasonHistory::updateCorrectable);

    setOuterSizeTwips(this, kWidthTwips, kHeightTwips);
    // Every column in view, whatever the font, as far as the screen allows;
    // on a smaller screen the table scrolls.
    resize(
        std::max(width(),
                 tableWidth + layout->contentsMargins().left() + layout->contentsMargins().right()),
        height());
    placeBelowMain(this, 0);
    // The first fill needs the model, the table, the note and the buttons, so it comes after all
    // of them are made.
    reload();
    // Every change saved is shown at once.
    connect(&league_, &LeagueSession::historyChanged, this, &SeasonHistory::reload);
}

SeasonHistory::~SeasonHistory() = default;

// Saves the place before showTeam, because the reset empties the lines and clears the current row.
// Afterwards it reads pages again, selects the change and restores the scroll position, in that
// order.
void SeasonHistory::reload()
{
    // The user's place: the change selected, how many lines were read and
    // how far the table is scrolled.
    const QModelIndex current = table_->currentIndex();
    // Refers to the model's own vector, which showTeam refills; the selected number and the count
    // are therefore copied out first.
    const std::vector<HistoryLine>& shown = model_->lines();
    const int selected = current.isValid() && static_cast<std::size_t>(current.row()) < shown.size()
        ? shown[static_cast<std::size_t>(current.row())].number
        : 0;
    const std::size_t read = shown.size();
    const int scrolled = table_->verticalScrollBar()->value();
    // Brings back one page at most: if 450 lines were read before, 200 are there now and the loop
    // below reads two more pages.
    showTeam();
    // As many lines as were read before, so that the place can be kept.
    while (model_->lines().size() < read && model_->canFetchMore({}))
        model_->fetchMore({});
    // The change is sought by its number, since new lines on top move its row. If it is not among
    // the lines read again, nothing is selected.
    if (selected != 0) {
        const std::vector<HistoryLine>& lines = model_->lines();
        for (std::size_t row = 0; row < lines.size(); ++row) {
            if (lines[row].number == selected) {
                table_->setCurrentIndex(model_->index(static_cast<int>(row), current.column()));
                break;
            }
        }
    }
    // Comes after the selection, because making a row current can itself scroll the table to that
    // row.
    table_->verticalScrollBar()->setValue(scrolled);
    updateCorrectable();
}

void SeasonHistory::updateCorrectable()
{
    const QModelIndex current = table_->currentIndex();
    const std::vector<HistoryLine>& shown = model_->lines();
    // The row is checked against the lines as well, as this also runs on a reset, when the lines
    // are empty.
    const bool can = current.isValid() && static_cast<std::size_t>(current.row()) < shown.size()
        && isCorrectable(shown[static_cast<std::size_t>(current.row())]);
    correct_->setEnabled(can);
    correctAction_->setEnabled(can);
}

void SeasonHistory::correctSelectedGame()
{
    const QModelIndex current = table_->currentIndex();
    const std::vector<HistoryLine>& shown = model_->lines();
    if (!current.isValid() || static_cast<std::size_t>(current.row()) >= shown.size())
        return;
    const HistoryLine& line = shown[static_cast<std::size_t>(current.row())];
    // The number is passed by value: if the correction changes the history, reload refills the
    // vector that line refers to, and line must not be used after the call.
    if (isCorrectable(line) && gameCorrector())
        gameCorrector()(league_, line.number);
}

void SeasonHistory::showTeam()
{
    LeagueSession& league = league_;
    // An empty name stands for all teams, both for the model and for the choice of note below.
    const std::string team =
        team_->currentIndex() > 0 ? toFileText(team_->currentText()) : std::string();
    const Status shown = model_->show(league, team);
    // The first reason that applies is the one shown: a journal that is off comes before a read
    // error, and an error before the notes on an empty history, which also has a total of 0.
    if (!league.journalOpen())
        note_->setText(toQString(league.journalOffReason()));
    else if (!shown)
        note_->setText(toQString(shown.error().message));
    else if (model_->total() == 0 && team.empty())
        note_->setText(
            QStringLiteral("No change has been recorded in this league's season history yet."));
    else if (model_->total() == 0)
        note_->setText(
            QStringLiteral("No change of the %1 has been recorded.").arg(team_->currentText()));
    else
        note_->setText(QStringLiteral("%1 shown, newest first.")
                           .arg(toQString(countOf(model_->total(), "change", "changes"))));
    // The total is also 0 after a failed count or a failed first page, so saving is then off as
    // well.
    save_->setEnabled(model_->total() > 0);
}

const std::vector<HistoryLine>& SeasonHistory::lines() const
{
    // The reference is to the model's own vector, so lines taken from it do not outlast the next
    // page read or reload.
    return model_->lines();
}

void SeasonHistory::saveAsCsv()
{
    LeagueSession& league = league_;
    const std::string team =
        team_->currentIndex() > 0 ? toFileText(team_->currentText()) : std::string();
    // The session gets only the team filter, so the file does not depend on how far the table was
    // scrolled. The lambda holds locals by reference and must run before this function returns.
    saveCsvAs(QStringLiteral("Save Season History"), league.folder(),
              QStringLiteral("Season History"),
              [&league, &team] { return league.historyCsv(team); });
}

} // namespace tolvane
