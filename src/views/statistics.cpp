/*
 * Shows one division's standings in a fixed grid of 35 labels, five ranks by seven contents. A
 * division button sets division_ and fills the grid from the session's team records, ranked by
 * computeStandings; teamsChanged fills it again when it names a team of the division shown. Both
 * paths end in fill, and differ only in whether unreadable files are reported. The labels are made
 * once and reused, so each fill has to write them all.
 */
#include "views/statistics.h"

#include "core/standings.h"
#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "league/number_text.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "session/league_session.h"
#include "views/view_support.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace tolvane {
namespace {

// Layout in twips.
constexpr double kClientWidth = 9300;
constexpr double kClientHeight = 3075;
constexpr double kButtonWidth = 1440;
constexpr double kButtonHeight = 420;
constexpr double kHeaderTop = 600;
constexpr double kLineTop = 900;
constexpr double kLineHeight = 45;
constexpr double kFirstRowTop = 1050;
constexpr double kRowStep = 375;

constexpr int kContents = 7; // labels per row

// Where each content c (1 to 7) stands across the window, and its header.
// On the screen the ties (c = 7) stand between the losses and the percentage.
struct ContentColumn {
    double left;
    const char* caption;
};
// Indexed by c - 1. The offsets added to base in fill follow this order, not the order across the
// window.
constexpr std::array<ContentColumn, kContents> kContentColumns{{
    {240, "Team"},            // c = 1
    {1900, "WINS"},           // c = 2
    {2900, "LOSES"},          // c = 3
    {4800, "%"},              // c = 4
    {5900, "Points For"},     // c = 5
    {7300, "Points Against"}, // c = 6
    {3900, "TIES"},           // c = 7
}};

QFont labelFont()
{
    return formFont(7.8, true);
}

} // namespace

Statistics::Statistics(LeagueSession& league, QWidget* parent)
    : QWidget(parent, frameFlags(Frame::FixedMinimizable))
    , league_(league)
{
    setWindowTitle(QStringLiteral("Statistics"));
    setGreyBackground(this);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    // Three division buttons from the left edge, three ending at the right.
    for (const Division& division : divisions()) {
        auto* button = new QPushButton(toQString(division.caption), this);
        button->setObjectName(QStringLiteral("SSCommand%1").arg(division.number));
        const int index = division.number - 1;
        // Index 2 starts at 2880 twips; index 3 starts at 9300 - 3 * 1440 = 4980, and index 5 at
        // 7860, so that it ends at the right edge.
        const double left =
            index < 3 ? index * kButtonWidth : kClientWidth - (6 - index) * kButtonWidth;
        setGeometryTwips(button, left, 0, kButtonWidth, kButtonHeight);
        // Copied, so that the click handler holds a plain number and no reference to the loop's
        // division.
        const int number = division.number;
        connect(button, &QPushButton::clicked, this, [this, number] { showDivision(number); });
    }

    const QFont font = labelFont();
    for (int c = 1; c <= kContents; ++c) {
        const ContentColumn& column = kContentColumns[static_cast<size_t>(c - 1)];
        auto* header = new QLabel(QString::fromLatin1(column.caption), this);
        header->setObjectName(QStringLiteral("Header%1").arg(c));
        header->setFont(font);
        header->move(twipsToPixels(column.left), twipsToPixels(kHeaderTop));
        header->adjustSize();
    }

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    // Without this the palette's Window colour would not be painted, as a child widget shows its
    // parent's background by default.
    line->setAutoFillBackground(true);
    QPalette orange = line->palette();
    orange.setColor(QPalette::Window, QColor(0xFF, 0x80, 0x00));
    line->setPalette(orange);
    setGeometryTwips(line, 0, kLineTop, kClientWidth, kLineHeight);

    // Labels are numbered row by row: n = 10 gives row 2 and c = 3, the losses of the second rank.
    for (int n = 1; n <= 35; ++n) {
        const int row = (n - 1) / kContents + 1;
        const int c = (n - 1) % kContents + 1;
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("sspanel%1").arg(n));
        label->setFont(font);
        label->move(twipsToPixels(kContentColumns[static_cast<size_t>(c - 1)].left),
                    twipsToPixels(kFirstRowTop + (row - 1) * kRowStep));
        label->adjustSize();
        panels_[static_cast<size_t>(n - 1)] = label;
    }

    placeBelowMain(this, 0);
    // Writes to all the labels, so it must come after the loop that makes them.
    showDivision(1);
    connect(&league_, &LeagueSession::teamsChanged, this, &Statistics::follow);
}

void Statistics::setPanel(int n, const QString& text)
{
    QLabel* label = panel(n);
    label->setText(text);
    // No layout sizes the labels, so a text longer than the last one would be cut off without
    // this.
    label->adjustSize();
}

void Statistics::showDivision(int number)
{
    // Set before fill, which takes the division from it; numbered from 1, hence the - 1 at each
    // lookup.
    division_ = number;
    fill(true);
}

void Statistics::follow(const QStringList& teams)
{
    const Division& division = divisions().at(static_cast<size_t>(division_ - 1));
    for (std::string_view member : division.members) {
        // One match is enough, since fill reads the whole division again; changes to other
        // divisions' teams leave the window as it is.
        if (teams.contains(toQString(member))) {
            // Unreadable files were named when the division was chosen.
            fill(false);
            return;
        }
    }
}

void Statistics::fill(bool tell)
{
    const Division& division = divisions().at(static_cast<size_t>(division_ - 1));
    const LeagueSession& league = league_;

    // An empty record marks a team whose file could not be read. Index p must stand for the same
    // team here as in the division's members, as both go to computeStandings.
    std::array<std::optional<TeamRecord>, kDivisionSize> records;
    QStringList unreadable;
    for (size_t p = 0; p < kDivisionSize; ++p) {
        const Result<TeamRecord> read = league.teamRecord(division.members[p]);
        if (read)
            records[p] = read.value();
        else
            unreadable << toQString(read.error().message);
    }

    // Every refresh writes all 35 labels; a team whose file could not be read
    // keeps its name and shows no numbers rather than another team's.
    const auto rows = computeStandings(division, records);
    for (size_t k = 0; k < kDivisionSize; ++k) {
        const StandingsRow& row = rows[k];
        // The rank, not k, picks the row: rank 1 writes labels 1 to 7, rank 5 labels 29 to 35. Two
        // teams of equal rank would overwrite each other and leave a row with old text.
        const int base = kContents * (row.rank - 1);
        setPanel(base + 1, toQString(row.team));
        if (row.record) {
            const TeamRecord& record = *row.record;
            setPanel(base + 2, toQString(integerText(record.wins)));
            setPanel(base + 3, toQString(integerText(record.losses)));
            setPanel(base + 4, toQString(percentText(row.sortKey)));
            setPanel(base + 5, toQString(integerText(record.pointsFor)));
            setPanel(base + 6, toQString(integerText(record.pointsAgainst)));
            setPanel(base + 7, toQString(integerText(record.ties)));
        } else {
            for (int c = 2; c <= kContents; ++c)
                setPanel(base + c, QString());
        }
    }

    // Told after the labels are written, so the grid is already up to date behind the message, and
    // in one message for all the files.
    if (tell && !unreadable.isEmpty())
        Messages::show(views::unreadableFilesMessage(unreadable));
}

} // namespace tolvane
