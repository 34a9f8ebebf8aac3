/*
 * Shows a score breakdown as a read-only table with a heading above and, when one is given, the
 * win-chance text below. The constructor builds the empty widgets once; setGame() then replaces
 * their texts, so one window serves game after game. showGame() finds or opens that window through
 * the registry and fills it. Each filling ends in fitTable(), which sizes the window to the new
 * contents and so has to come after the texts are in place.
 */
#include "predict/matchup_why.h"

#include "kit/fonts.h"
#include "kit/placement.h"
#include "kit/windowregistry.h"
#include "session/to_qstring.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tolvane {
namespace {

// Category, two values and two point columns; the header labels and the texts array in setGame()
// must keep this length and order.
constexpr int kColumns = 5;

} // namespace

MatchupWhy::MatchupWhy(QWidget* parent)
    : QWidget(parent)
    , heading_(new QLabel(this))
    , table_(new QTableWidget(0, kColumns, this))
    , chance_(new QLabel(this))
    , close_(new QPushButton(tr("&Close"), this))
{
    setWindowTitle(tr("Why This Score"));

    heading_->setObjectName(QStringLiteral("WhyHeading"));
    heading_->setWordWrap(true);
    setBoldText(heading_);

    table_->setObjectName(QStringLiteral("WhyTable"));
    table_->setAccessibleName(tr("How the predicted score is made"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false); // Tab leaves the table for the button
    table_->verticalHeader()->hide();
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    chance_->setObjectName(QStringLiteral("WhyChance"));
    chance_->setWordWrap(true);
    chance_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until setGame() receives a chance, so an absent text takes no room in the layout.
    chance_->hide();

    close_->setObjectName(QStringLiteral("WhyClose"));
    close_->setAccessibleName(tr("Close"));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(table_);
    layout->addWidget(chance_);
    layout->addLayout(buttons);

    placeBelowMain(this, kFormLeftOffsetTwips);
}

MatchupWhy* MatchupWhy::showGame(const QString& home, const QString& visitor,
                                 const MatchupBreakdown& breakdown,
                                 const std::optional<ChanceBreakdown>& chance)
{
    auto* window = WindowRegistry::open<MatchupWhy>();
    // A null window is passed on, so the caller has to test the returned pointer before using it.
    if (window)
        window->setGame(home, visitor, breakdown, chance);
    return window;
}

void MatchupWhy::setGame(const QString& home, const QString& visitor,
                         const MatchupBreakdown& breakdown,
                         const std::optional<ChanceBreakdown>& chance)
{
    QStringList chanceLines;
    if (chance) {
        for (const std::string& line :
             chanceExplanationLines(toFileText(home), toFileText(visitor), *chance))
            chanceLines << toQString(line);
    }
    // Without a chance the text is emptied as well as hidden, so that nothing of the previous game
    // stays behind.
    chance_->setText(chanceLines.join(QLatin1Char('\n')));
    chance_->setAccessibleName(chance_->text());
    chance_->setVisible(chance.has_value());

    const QString text = tr("%1 (home) %2, %3 (visitor) %4: the points each side earns, "
                            "step by step")
                             .arg(home, toQString(scoreText(breakdown.result.homeScore)), visitor,
                                  toQString(scoreText(breakdown.result.visitorScore)));
    heading_->setText(text);
    heading_->setAccessibleName(text);
    setWindowTitle(tr("Why %1 %2, %3 %4")
                       .arg(home, toQString(scoreText(breakdown.result.homeScore)), visitor,
                            toQString(scoreText(breakdown.result.visitorScore))));

    table_->setHorizontalHeaderLabels({tr("Category"), home, visitor, tr("Points to %1").arg(home),
                                       tr("Points to %1").arg(visitor)});
    const std::vector<ExplanationRow> rows = explanationRows(breakdown);
    // The number of rows can change from game to game, since the tie-break row appears only when
    // there was a tie; surplus rows of the last game are dropped here.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const ExplanationRow& r = rows[static_cast<std::size_t>(row)];
        const QString texts[kColumns] = {toQString(r.category), toQString(r.homeValue),
                                         toQString(r.visitorValue), toQString(r.homePoints),
                                         toQString(r.visitorPoints)};
        // The first kScoreStepCount rows are the scoring steps; the rows after them sum up the
        // result and are set in bold.
        const bool summary = row >= kScoreStepCount;
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (summary)
                item->setFont(boldFont(item->font()));
            // The table takes ownership of the item and deletes the one it held in that cell, so
            // refilling does not pile up items.
            table_->setItem(row, column, item);
        }
    }
    table_->setCurrentCell(0, 0);
    table_->setFocus();
    fitTable();
}

void MatchupWhy::fitTable()
{
    // Every row and column in view without scrolling, as far as the screen
    // allows; on a smaller screen the table scrolls.
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    const int frame = 2 * table_->frameWidth();
    int width = frame + table_->verticalHeader()->width();
    for (int column = 0; column < table_->columnCount(); ++column)
        width += table_->columnWidth(column);
    int height = frame + table_->horizontalHeader()->height();
    for (int row = 0; row < table_->rowCount(); ++row)
        height += table_->rowHeight(row);
    // Both labels are held to the table's width so that they wrap there, which is the width their
    // heights are worked out for below.
    heading_->setMaximumWidth(width);
    chance_->setMaximumWidth(width);
    const QMargins margins = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    // This asks isHidden() and not isVisible(), because isVisible() is false for a child until its
    // window is shown, and the chance text would then get no height.
    const int chanceHeight = chance_->isHidden() ? 0 : chance_->heightForWidth(width) + spacing;
    // The two spacings are the gaps from heading to table and from there down to the button; a
    // shown chance text brings its own gap in chanceHeight.
    resize(width + margins.left() + margins.right(),
           heading_->heightForWidth(width) + height + chanceHeight + close_->sizeHint().height()
               + 2 * spacing + margins.top() + margins.bottom());
    keepOnScreen(this);
}

QString MatchupWhy::heading() const
{
    return heading_->text();
}

QString MatchupWhy::chance() const
{
    return chance_->isHidden() ? QString() : chance_->text();
}

} // namespace tolvane
