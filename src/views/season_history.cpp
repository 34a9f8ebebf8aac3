#include "views/season_history.h"

#include "league/roster.h"
#include "league/text_file.h"
#include "shell/file_dialogs.h"
#include "shell/history_problems.h"
#include "shell/league_folder.h"
#include "shell/messages.h"
#include "shell/placement.h"
#include "shell/to_qstring.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace tolvane {

// The lines of the table, shown as they are.
class HistoryTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setLines(const std::vector<HistoryLine>* lines)
    {
        beginResetModel();
        lines_ = lines;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !lines_ ? 0 : static_cast<int>(lines_->size());
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 7;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!lines_ || !index.isValid())
            return {};
        if (role == Qt::TextAlignmentRole) {
            const bool number = index.column() == 1 || index.column() >= 5;
            return QVariant::fromValue(Qt::AlignVCenter
                                       | (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const HistoryLine& line = (*lines_)[static_cast<std::size_t>(index.row())];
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
    const std::vector<HistoryLine>* lines_ = nullptr;
};

namespace {

constexpr double kWidthTwips = 10200;
constexpr double kHeightTwips = 6000;

// When the history file was last written and how large it is: what tells
// the window that the history changed while it was in the background.
std::pair<std::filesystem::file_time_type, std::uintmax_t>
historyFileStamp(const std::filesystem::path& folder)
{
    const auto path = findFileIgnoringCase(folder, kHistoryFile);
    if (!path)
        return {};
    std::error_code error;
    return {std::filesystem::last_write_time(*path, error),
            std::filesystem::file_size(*path, error)};
}

} // namespace

SeasonHistory::SeasonHistory(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , folder_(leagueFolder())
{
    setObjectName(QString::fromLatin1(kWindowName));
    setWindowTitle(QStringLiteral("Season History"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* teamLabel = new QLabel(QStringLiteral("&Team:"), this);
    team_ = new QComboBox(this);
    team_->setObjectName(QStringLiteral("teamFilter"));
    team_->setAccessibleName(QStringLiteral("Team"));
    team_->addItem(QStringLiteral("All teams"));
    for (std::string_view name : teamNames())
        team_->addItem(toQString(name));
    teamLabel->setBuddy(team_);
    save_ = new QPushButton(QStringLiteral("&Save as CSV..."), this);
    save_->setObjectName(QStringLiteral("saveCsv"));
    save_->setAccessibleName(QStringLiteral("Save as CSV"));
    top->addWidget(teamLabel);
    top->addWidget(team_);
    top->addStretch(1);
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
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Column widths from the texts they hold at most, so that opening the
    // window does not measure every cell.
    const QFontMetrics metrics = table_->fontMetrics();
    const int widths[] = {metrics.horizontalAdvance(QStringLiteral("2026-10-05 19:30")) + 16,
                          metrics.horizontalAdvance(QStringLiteral("Week")) + 20,
                          metrics.horizontalAdvance(QStringLiteral("Cowboys, Steelers")) + 16,
                          metrics.horizontalAdvance(QStringLiteral("Game entry (undone)")) + 16,
                          metrics.horizontalAdvance(QStringLiteral("Result")) + 20,
                          metrics.horizontalAdvance(QStringLiteral("Points For")) + 20,
                          metrics.horizontalAdvance(QStringLiteral("Points Against")) + 20};
    int tableWidth =
        2 * table_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    for (int column = 0; column < 7; ++column) {
        table_->setColumnWidth(column, widths[column]);
        tableWidth += widths[column];
    }
    table_->setMinimumWidth(tableWidth);
    layout->addWidget(table_, 1);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("historyNote"));
    note_->setWordWrap(true);
    layout->addWidget(note_);

    connect(team_, &QComboBox::currentIndexChanged, this, &SeasonHistory::showTeam);
    connect(save_, &QPushButton::clicked, this, &SeasonHistory::saveAsCsv);

    placeBelowMain(this, 0);
    setOuterSizeTwips(this, kWidthTwips, kHeightTwips);
    // Every column in view, whatever the font.
    resize(std::max(width(), sizeHint().width()), height());
    reload();
}

SeasonHistory::~SeasonHistory() = default;

void SeasonHistory::reload()
{
    std::tie(readTime_, readSize_) = historyFileStamp(folder_);
    const Result<History> history = readHistory(folder_);
    if (history) {
        history_ = *history;
        reportHistoryProblems(folder_, history_);
    } else {
        history_ = History{};
        Messages::show(toQString(history.error().message));
    }
    showTeam();
}

void SeasonHistory::showTeam()
{
    const std::string team =
        team_->currentIndex() > 0 ? toFileText(team_->currentText()) : std::string();
    lines_ = historyLines(history_, team);
    model_->setLines(&lines_);
    if (history_.changes.empty())
        note_->setText(
            QStringLiteral("No change has been recorded in this league's season history yet."));
    else if (lines_.empty())
        note_->setText(
            QStringLiteral("No change of the %1 has been recorded.").arg(team_->currentText()));
    else
        note_->setText(QStringLiteral("%1 changes shown, newest first.").arg(lines_.size()));
    save_->setEnabled(!lines_.empty());
}

void SeasonHistory::saveAsCsv()
{
    const QString chosen = FileDialogs::saveFileName(
        QStringLiteral("Save Season History"), pathText(folder_ / "Season History.csv"),
        QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (chosen.isEmpty())
        return;
    const Status written =
        replaceOutputFile(std::filesystem::path(chosen.toStdString()), historyLinesCsv(lines_));
    if (!written)
        Messages::show(toQString(written.error().message));
}

void SeasonHistory::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Changes saved while the window was in the background are shown when
    // it comes to the front again.
    if (historyFileStamp(folder_) != std::pair(readTime_, readSize_))
        reload();
}

} // namespace tolvane
