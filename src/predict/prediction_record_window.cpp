/*
 * Shows how the kept predictions fared: a table of tallies per week above a table of single games,
 * with a verdict and any problems in words between them. fill() is the one place that reads the
 * record, and it sets the tables, the labels and both CSV texts from that single reading, so a
 * saved file matches what is shown. The constructor calls it last; afterwards reload() wraps it to
 * carry the selection and scroll positions across, run by the session's two change signals or by
 * showRecord() on an open window. Printing builds its report from the league separately.
 */
#include "predict/prediction_record_window.h"

#include "core/record_words.h"

#include "core/prediction_record.h"
#include "kit/file_dialogs.h"
#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "kit/table_columns.h"
#include "kit/windowregistry.h"
#include "league/text_file.h"
#include "predict/weekly_printout.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <filesystem>

namespace tolvane {
namespace {

// The number of columns follows from the headings, so the texts later given to setRow() must come
// in the same order. The table starts without rows; fill() sets their count.
QTableWidget* makeTable(QWidget* parent, const QString& name, const QString& accessibleName,
                        const QStringList& headings)
{
    auto* table = new QTableWidget(0, static_cast<int>(headings.size()), parent);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(headings);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    // One line a row: every row as tall as a line of the table's font, not
    // measured cell by cell (hundreds of rows in a long season).
    table->setWordWrap(false);
    // A style brings its own minimum row height, which could override a smaller default. Lowered
    // to 0, it lets the height taken from the font count: a font 15 pixels high gives rows of 21.
    table->verticalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setStretchLastSection(true); // the columns: fitColumnsToTexts
    return table;
}

// The row must exist already, as the table does not grow to take an item. The table owns each item
// it is given and deletes the one it replaces.
void setRow(QTableWidget* table, int row, const QStringList& texts, bool bold = false)
{
    for (int column = 0; column < texts.size(); ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        // The week table is told apart by the object name given in the constructor, so the two
        // names must stay the same. Its first column is a label and keeps the default alignment;
        // the others hold numbers.
        if (column > 0 && table->objectName() == QLatin1String("WeekTable"))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (bold)
            item->setFont(boldFont(item->font()));
        table->setItem(row, column, item);
    }
}

// The eight texts stand in the order of the week table's headings in the constructor; a column
// added to one must be added to the other at the same place.
QStringList tallyTexts(const QString& label, const RecordTally& t)
{
    return {label,
            QString::number(t.games),
            QString::number(t.winnersRight),
            toQString(meanErrorText(t)),
            QString::number(t.homeRuleRight),
            QString::number(t.recordRuleRight),
            QString::number(t.disputed),
            QString::number(t.open)};
}

} // namespace

PredictionRecordWindow::PredictionRecordWindow(LeagueSession& league, QWidget* parent)
    : QWidget(parent)
    , league_(league)
    , verdict_(new QLabel(this))
    , problems_(new QLabel(this))
{
    setWindowTitle(tr("Prediction Record"));

    verdict_->setObjectName(QStringLiteral("Verdict"));
    verdict_->setWordWrap(true);
    setBoldText(verdict_);

    problems_->setObjectName(QStringLiteral("Problems"));
    problems_->setWordWrap(true);
    setTextColour(problems_, TextColour::Red);
    // Hidden until fill() has something to report; problems() reads this state too.
    problems_->hide();

    weeks_ =
        makeTable(this, QStringLiteral("WeekTable"), tr("The record per week and for the season"),
                  {tr("Week"), tr("Games"), tr("Winners\nright"), tr("Mean margin\nerror"),
                   tr("\"The home\nteam wins\""), tr("\"The better win\npercentage wins\""),
                   tr("Entries\ndisagree"), tr("Open")});
    games_ =
        makeTable(this, QStringLiteral("GameTable"), tr("Every kept prediction and its result"),
                  {tr("Week"), tr("Home"), tr("Visitor"), tr("Predicted"), tr("Result")});

    auto* print = new QPushButton(tr("&Print"), this);
    print->setObjectName(QStringLiteral("Print"));
    print->setAccessibleName(tr("Print the prediction record"));
    // The report is built at the click, from the league and not from the texts this window holds.
    connect(print, &QPushButton::clicked, this,
            [this] { printBuiltReport(predict::buildPredictionRecord(league_)); });
    auto* save = new QPushButton(tr("&Save as CSV..."), this);
    save->setObjectName(QStringLiteral("SaveCsv"));
    save->setAccessibleName(tr("Save the week table as comma-separated text"));
    connect(save, &QPushButton::clicked, this, &PredictionRecordWindow::saveCsv);
    auto* saveGames = new QPushButton(tr("Save &Kept Predictions as CSV..."), this);
    saveGames->setObjectName(QStringLiteral("SaveGamesCsv"));
    saveGames->setAccessibleName(tr("Save every kept prediction with its result as "
                                    "comma-separated text"));
    connect(saveGames, &QPushButton::clicked, this, &PredictionRecordWindow::saveGamesCsv);
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    close->setAccessibleName(tr("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* gamesHeading = new QLabel(tr("K&ept predictions"), this);
    // The buddy gives the label's shortcut letter a target: it moves the keyboard focus into the
    // table.
    gamesHeading->setBuddy(games_);
    auto* weeksHeading = new QLabel(tr("&Record"), this);
    weeksHeading->setBuddy(weeks_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(save);
    buttons->addWidget(saveGames);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(weeksHeading);
    // Spare height is shared 2 to 3 with the game table: of 500 pixels, 200 go here and 300 there.
    layout->addWidget(weeks_, 2);
    layout->addWidget(verdict_);
    layout->addWidget(problems_);
    layout->addWidget(gamesHeading);
    layout->addWidget(games_, 3);
    layout->addLayout(buttons);

    resize(twipsToPixels(11400), twipsToPixels(8400));
    placeBelowMain(this, kFormLeftOffsetTwips);
    // Needs every label and table above to exist.
    fill();
    // A game entered or undone changes the results; a week predicted, the
    // predictions.
    connect(&league_, &LeagueSession::historyChanged, this, &PredictionRecordWindow::reload);
    connect(&league_, &LeagueSession::predictionsChanged, this, &PredictionRecordWindow::reload);
}

// With a window already open the first function runs on it; otherwise the second makes one. The
// window keeps a reference to the session, which must therefore outlive it.
void PredictionRecordWindow::showRecord(LeagueSession& league)
{
    WindowRegistry::openOrRenew<PredictionRecordWindow>(
        [](PredictionRecordWindow& open) { open.reload(); },
        [&league] { return new PredictionRecordWindow(league); });
}

void PredictionRecordWindow::reload()
{
    struct Place {
        QTableWidget* table;
        int row;
        int column;
        int scrolled;
    };
    // Noted before fill(), which removes all rows and with them the current cell and the scroll
    // position.
    std::array<Place, 2> places{};
    int i = 0;
    for (QTableWidget* table : {weeks_, games_})
        places[i++] = {table, table->currentRow(), table->currentColumn(),
                       table->verticalScrollBar()->value()};
    fill();
    for (const Place& place : places) {
        // The row is -1 when nothing was selected, and may be gone if the table shrank: row 12 is
        // not restored in a table that now has 10 rows.
        if (place.row >= 0 && place.row < place.table->rowCount())
            place.table->setCurrentCell(place.row, place.column);
        // Comes after setCurrentCell(), which may itself scroll to bring the cell into view. A
        // value beyond the new range is cut to its end.
        place.table->verticalScrollBar()->setValue(place.scrolled);
    }
}

void PredictionRecordWindow::fill()
{
    // Everything is emptied before the read, so that a failure leaves no rows of an earlier
    // reading, and the empty CSV texts tell the save functions that there is nothing to write.
    weeks_->setRowCount(0);
    games_->setRowCount(0);
    csv_.clear();
    gamesCsv_.clear();
    const auto loaded = league_.predictionRecord();
    if (!loaded) {
        verdict_->setText(tr("The prediction record could not be read."));
        problems_->setText(toQString(loaded.error().message));
        problems_->show();
        return;
    }
    const PredictionRecord& record = loaded->record;
    csv_ = predictionRecordCsv(record);
    gamesCsv_ = predictionGamesCsv(loaded->games);

    // One row more than there are weeks: 14 weeks give 15 rows, and the season's bold totals go
    // into row 14, counted from 0.
    weeks_->setRowCount(static_cast<int>(record.weeks.size()) + 1);
    int row = 0;
    for (const WeekTally& week : record.weeks)
        setRow(weeks_, row++, tallyTexts(toQString(weekLabel(week.week)), week.tally));
    setRow(weeks_, row, tallyTexts(tr("Season"), record.season), true);

    verdict_->setText(toQString(seasonVerdict(record.season)));
    verdict_->setAccessibleName(verdict_->text());

    games_->setRowCount(static_cast<int>(loaded->games.size()));
    row = 0;
    for (const PredictedGame& game : loaded->games) {
        const Prediction& p = game.prediction;
        // The predicted score puts the home team first, as the columns do. A game whose result is
        // disputed stands in bold.
        setRow(games_, row++,
               {toQString(weekLabel(p.week)), toQString(p.home), toQString(p.visitor),
                QStringLiteral("%1-%2").arg(p.homeScore).arg(p.visitorScore),
                toQString(actualText(game))},
               game.state == ResultState::Disputed);
    }
    // Only now do the cells hold the texts that the widths are taken from.
    fitColumnsToTexts(weeks_);
    fitColumnsToTexts(games_);

    QStringList problems;
    for (const std::string& problem : loaded->problems)
        problems << toQString(problem);
    problems_->setText(problems.join(QLatin1Char('\n')));
    problems_->setAccessibleName(problems_->text());
    problems_->setVisible(!problems.isEmpty());
}

void PredictionRecordWindow::saveCsv()
{
    if (csv_.empty()) {
        Messages::show(tr("The prediction record could not be read, so there is nothing to save."));
        return;
    }
    // The text is the one fill() made, so the record is not read again for saving.
    saveCsvAs(
        tr("Save the Prediction Record"), league_.folder(), QStringLiteral("Prediction Record"),
        [this] { return Result<std::string>(csv_); }, tr("The prediction record was not saved."));
}

void PredictionRecordWindow::saveGamesCsv()
{
    // Emptied by fill() together with the week table's text, so a failed read stops both saves.
    if (gamesCsv_.empty()) {
        Messages::show(tr("The prediction record could not be read, so there is nothing to save."));
        return;
    }
    saveCsvAs(
        tr("Save the Kept Predictions"), league_.folder(), QStringLiteral("Kept Predictions"),
        [this] { return Result<std::string>(gamesCsv_); },
        tr("The kept predictions were not saved."));
}

QString PredictionRecordWindow::verdict() const
{
    return verdict_->text();
}

QString PredictionRecordWindow::problems() const
{
    // isHidden() asks about the label alone, so the answer holds even while the window itself is
    // not on screen, when isVisible() would be false.
    return problems_->isHidden() ? QString() : problems_->text();
}

} // namespace tolvane
