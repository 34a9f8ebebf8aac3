/*
 * Builds the form that corrects one team's stored totals and saves the correction. make() checks
 * that the team can be loaded before a window exists, the constructor lays out three result boxes
 * above the StatRows grid, and done() combines what was typed with the team's record. The window
 * holds on to the team's name rather than its record, so the record is fetched again at the moment
 * of saving.
 */
#include "entry/blockstat.h"

#include "core/game_entry.h"
#include "kit/look.h"
#include "kit/placement.h"
#include "kit/window_keys.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tolvane {
namespace {

constexpr double kWidthTwips = 5580;
constexpr double kHeightTwips = 5520;

} // namespace

Blockstat* Blockstat::make(LeagueSession& league, const QString& team)
{
    auto loaded = loadTeamToChange(league, team);
    if (!loaded)
        return nullptr;
    // Only the name is taken from the loaded result; done() reads the record afresh.
    return new Blockstat(league, std::move(loaded->team));
}

Blockstat::Blockstat(LeagueSession& league, std::string team)
    : QWidget(nullptr, frameFlags(Frame::Standard))
    , league_(league)
    , team_(std::move(team))
{
    setWindowTitle(QStringLiteral("Edit Team Stats"));
    setFont(formFont(8.25));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 2, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    grid->addWidget(makeTeamNameLabel(this, toQString(team_)), 0, 0, 1, 5);

    // The result boxes side by side, each under its bold label.
    auto* results = new QGridLayout;
    results->setHorizontalSpacing(12);
    results->setVerticalSpacing(0);
    const QFont resultFont = formFont(7.8, true);
    // Addresses of the member pointers, so that one loop can both build the boxes and set wins_,
    // losses_ and ties_. The three arrays run in parallel: index 1 is losses_, "Losses" and
    // "Text10".
    QLineEdit** resultBoxes[] = {&wins_, &losses_, &ties_};
    const char* resultCaptions[] = {"Wins", "Losses", "Ties"};
    const char* resultNames[] = {"Text9", "Text10", "Text11"};
    for (int i = 0; i < 3; ++i) {
        const QString caption = QString::fromLatin1(resultCaptions[i]);
        auto* label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("%1Label").arg(QString::fromLatin1(resultNames[i])));
        label->setFont(resultFont);
        QLineEdit* box = makeNumberBox(this, QString::fromLatin1(resultNames[i]), caption);
        box->setFont(resultFont);
        label->setBuddy(box);
        results->addWidget(label, 0, i, Qt::AlignLeft | Qt::AlignBottom);
        results->addWidget(box, 1, i);
        *resultBoxes[i] = box;
    }
    // The empty fourth column takes up the spare width, which keeps the three boxes together at
    // the left.
    results->setColumnStretch(3, 1);
    grid->addLayout(results, 1, 1, 1, 4);
    grid->setRowMinimumHeight(2, 4);

    constexpr int kFirstStatRow = 3;
    // StatRows puts its rows into this same grid from row 3 on, so the note and DONE below are
    // placed relative to that row.
    rows_ = std::make_unique<StatRows>(this, grid, kFirstStatRow);

    // At the right, beside the lower rows: the red note, and DONE below it.
    auto* note = new QLabel(
        QStringLiteral("This form is for making corrections you must enter The data that was "
                       "correct and the data that was at fault."),
        this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(note, TextColour::Red);
    // Rows 8 to 11, columns 2 to 4; DONE follows in row 12, and the empty row 13 takes the spare
    // height.
    grid->addWidget(note, kFirstStatRow + 5, 2, 4, 3);

    done_ = makeDoneButton(this);
    grid->addWidget(done_, kFirstStatRow + 9, 2, 1, 3, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(kFirstStatRow + 10, 1);
    connect(done_, &QPushButton::clicked, this, &Blockstat::done);

    // This comes after all the boxes and DONE have been made, since the chain runs from the result
    // boxes to the button.
    rows_->chainTabOrder({wins_, losses_, ties_}, done_);
    WindowKeys::setMainButton(this, done_);
    // Text in a statistic row or in any one of the result boxes counts as unsaved; the lambda
    // reads the boxes each time it is called.
    WindowKeys::setUnsavedTyping(this, [this] {
        return rows_->anyTyped() || !wins_->text().isEmpty() || !losses_->text().isEmpty()
            || !ties_->text().isEmpty();
    });

    placeBelowMain(this, kFormLeftOffsetTwips);
    setOuterSizeTwips(this, kWidthTwips, kHeightTwips);
    wins_->setFocus();
}

Blockstat::~Blockstat() = default;

QString Blockstat::team() const
{
    return toQString(team_);
}

void Blockstat::done()
{
    // Every box is checked before anything is written; on a failed check the
    // window stays open with everything typed.
    // The correction applies to the record as it is now, which may have
    // changed since the window opened (an entry, an undo).
    const StatBoxTexts boxes = rows_->texts();
    const Result<TeamRecord> stored = league_.teamRecord(team_);
    // A failed read is passed on as it is, so saveChangedRecord receives either the corrected
    // record or the error, and the window closes only when it returns true.
    const Result<TeamRecord> corrected = stored
        ? applyCorrection(stored.value(), toFileText(wins_->text()), toFileText(losses_->text()),
                          toFileText(ties_->text()), boxes)
        : stored;
    if (saveChangedRecord(league_, team_, corrected, ChangeKind::Correction, GameResult::None,
                          boxes))
        close();
}

} // namespace tolvane
