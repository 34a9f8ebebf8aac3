#include "views/overall.h"

#include "core/team_points.h"
#include "kit/look.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "league/number_text.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "session/league_session.h"
#include "views/view_support.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <array>

namespace tolvane {
namespace {

constexpr int kColumns = 10;

struct Column {
    const char* heading;
    double widthTwips; // 0: the grid's default width
};

constexpr std::array<Column, kColumns> kColumnsInOrder{{
    {"TEAM", 1100},
    {"WINS", 0},
    {"LOSSES", 700},
    {"TIES", 0},
    {"DEF. Rush AVE.", 1250},
    {"OFF. Rush AVE.", 1200},
    {"Completion %", 1100},
    {"Points For", 1100},
    {"Points Allowed", 1100},
    {"Tolvane Points", 1600},
}};

// The width of a column that has no width of its own.
constexpr double kDefaultColumnTwips = 720;

const QString kNoGamesMessage = QStringLiteral(
    "you need all teams to have atleast one game worth of data to see overall statistics");

} // namespace

Overall::Overall(LeagueSession& league, QWidget* parent)
    : QWidget(parent, frameFlags(Frame::FixedMinimizable))
    , league_(league)
    , grid_(new QTableWidget(kTeamCount, kColumns, this))
    , note_(new QLabel(grid_->viewport()))
{
    setWindowTitle(QStringLiteral("Overall Statistics"));

    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setAccessibleName(QStringLiteral("Overall Statistics"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->hide();
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);

    // In the rows a team that has not played leaves empty, the window says
    // why in the words of its message, so that one left open during a reset
    // (or brought to the front again) is never a blank grid.
    note_->setObjectName(QStringLiteral("Note"));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignCenter);
    note_->setMargin(6);
    // A band of the table's own colour, over the empty rows' lines.
    note_->setAutoFillBackground(true);
    note_->setBackgroundRole(QPalette::Base);
    note_->hide();

    placeBelowMain(this, 0);
    setHeadings();
    fill(true);
    fitTable();
    // Every save of a team file is shown at once.
    connect(&league_, &LeagueSession::teamsChanged, this, &Overall::refresh);
}

QString Overall::noteText() const
{
    return note_->isHidden() ? QString() : note_->text();
}

void Overall::showNote()
{
    const int firstEmptyRow = firstEmptyRow_;
    if (firstEmptyRow <= 0) {
        note_->hide();
        return;
    }
    note_->setText(kNoGamesMessage);
    // Across the middle of the empty rows.
    const QRect area = grid_->viewport()->rect();
    const int top =
        std::max(firstEmptyRow > 1 ? grid_->rowViewportPosition(firstEmptyRow - 1) : 0, 0);
    const int height = std::min(note_->heightForWidth(area.width()), area.height());
    const int middle = top + (std::max(area.bottom() - top, height) - height) / 2;
    note_->setGeometry(area.left(), std::min(middle, std::max(area.bottom() - height, 0)),
                       area.width(), height);
    note_->show();
}

QString Overall::cellText(int row, int column) const
{
    if (row == 0) {
        const QTableWidgetItem* heading = grid_->horizontalHeaderItem(column);
        return heading ? heading->text() : QString();
    }
    const QTableWidgetItem* item = grid_->item(row - 1, column);
    return item ? item->text() : QString();
}

void Overall::setCell(int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
    grid_->setItem(row - 1, column, item);
}

void Overall::refresh()
{
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    grid_->clearContents();
    // What kept a row empty was said when the window opened; a save does not
    // say it again.
    fill(false);
    if (row >= 0)
        grid_->setCurrentCell(row, column);
}

void Overall::setHeadings()
{
    QStringList headings;
    for (const Column& column : kColumnsInOrder)
        headings << QString::fromLatin1(column.heading);
    grid_->setHorizontalHeaderLabels(headings);
    grid_->horizontalHeader()->setDefaultSectionSize(twipsToPixels(kDefaultColumnTwips));
    for (int column = 0; column < kColumns; ++column) {
        const double width = kColumnsInOrder[static_cast<size_t>(column)].widthTwips;
        grid_->setColumnWidth(column, twipsToPixels(width > 0 ? width : kDefaultColumnTwips));
    }
}

void Overall::fill(bool tell)
{

    // Team by team in roster order. A team that has not played stops the
    // filling: its team points cannot be computed, and the rows below it stay
    // empty. A file that cannot be read leaves only that team's numbers empty.
    const LeagueSession& league = league_;
    QStringList unreadable;
    bool stopped = false;
    firstEmptyRow_ = 0;
    for (int row = 1; row <= kTeamCount; ++row) {
        const std::string_view name = teamName(row);
        const Result<TeamRecord> read = league.teamRecord(name);
        if (!read) {
            unreadable << toQString(read.error().message);
            setCell(row, 0, toQString(name));
            continue;
        }
        const TeamRecord& record = read.value();
        if (!hasGames(record)) {
            stopped = true;
            firstEmptyRow_ = row;
            break;
        }
        setCell(row, 1, toQString(integerText(record.wins)));
        setCell(row, 2, toQString(integerText(record.losses)));
        setCell(row, 3, toQString(integerText(record.ties)));
        setCell(row, 4, toQString(patternText(record.defRushAvg, "#.#")));
        setCell(row, 5, toQString(patternText(record.offRushAvg, "#.#")));
        setCell(row, 6, toQString(percentPattern(record.completionPct)));
        setCell(row, 7, toQString(integerText(record.pointsFor)));
        setCell(row, 8, toQString(integerText(record.pointsAgainst)));
        setCell(row, 9, toQString(patternText(teamPoints(record), "### ")));
        setCell(row, 0, toQString(name));
    }

    showNote();
    if (!tell)
        return;
    if (!unreadable.isEmpty())
        Messages::show(views::unreadableFilesMessage(unreadable));
    if (stopped)
        Messages::show(kNoGamesMessage);
}

void Overall::fitTable()
{
    // A column is as wide as its design width, or wider where its heading or
    // its texts need more room in the desktop's font.
    QHeaderView* header = grid_->horizontalHeader();
    int width = 0;
    for (int column = 0; column < kColumns; ++column) {
        const int design = grid_->columnWidth(column);
        grid_->resizeColumnToContents(column);
        grid_->setColumnWidth(column, std::max(design, grid_->columnWidth(column)));
        width += grid_->columnWidth(column);
    }
    const int height = header->sizeHint().height() + kTeamCount * grid_->rowHeight(0);
    const int frame = 2 * grid_->frameWidth();
    const QSize design(width + frame, height + frame);

    // On a screen too small for the whole table (a large scale), the window
    // takes the room there is and the table scrolls; a scroll bar in one
    // direction takes room from the other.
    const QSize room = availableClientSize(this);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
    QSize size = design;
    if (size.height() > room.height())
        size.rwidth() += bar;
    if (size.width() > room.width())
        size.rheight() += bar;
    size = size.boundedTo(room);
    const Qt::ScrollBarPolicy scroll =
        size == design ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    grid_->setHorizontalScrollBarPolicy(scroll);
    grid_->setVerticalScrollBarPolicy(scroll);
    grid_->setGeometry(QRect(QPoint(0, 0), size));
    setFixedSize(size);
    showNote(); // its height follows the table's
}

} // namespace tolvane
