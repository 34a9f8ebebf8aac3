/*
 * Builds the form for one game and, on DONE, either adds that game to the team's record or
 * corrects an earlier entry. Both factories return null after a message when the window cannot
 * open. The constructor lays out what both uses share, and correcting_ then decides the path
 * done() takes: zero leads through applyGameEntry and saveChangedRecord, another number to
 * doneCorrecting. A failed check or file write leaves the window open, while a history failure is
 * reported and the window closes.
 */
#include "entry/editteam.h"

#include "core/recorded_save.h"
#include "kit/look.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "kit/window_keys.h"
#include "session/league_session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tolvane {
namespace {

constexpr double kWidthTwips = 4800;
constexpr double kHeightTwips = 4944;

} // namespace

editteam* editteam::make(LeagueSession& league, const QString& team)
{
    // The loaded record only proves that the file can be read. It is dropped here, because done()
    // reads the record again.
    auto loaded = loadTeamToChange(league, team);
    if (!loaded)
        return nullptr;
    return new editteam(league, std::move(loaded->team));
}

editteam* editteam::makeCorrection(LeagueSession& league, int number)
{
    const auto plan = league.gameToCorrect(number);
    if (!plan) {
        Messages::show(toQString(plan.error().message));
        return nullptr;
    }
    auto* window = new editteam(league, plan->entry.team);
    // Set after the constructor, which builds the form as for a new game; from now on done() hands
    // over to doneCorrecting().
    window->correcting_ = number;
    const GameValues& game = plan->current;
    // A result of None leaves all three buttons unchecked.
    window->win_->setChecked(game.result == GameResult::Win);
    window->loss_->setChecked(game.result == GameResult::Loss);
    window->tie_->setChecked(game.result == GameResult::Tie);
    // The index into game.boxes is the StatBox value. setText also updates the hidden copies in
    // StatRows, from which texts() takes the carries and attempts.
    for (std::size_t i = 0; i < game.boxes.size(); ++i)
        window->rows_->box(static_cast<StatBox>(i))->setText(toQString(game.boxes[i]));
    return window;
}

editteam::editteam(LeagueSession& league, std::string team)
    : QWidget(nullptr, frameFlags(Frame::Minimizable))
    , league_(league)
    , team_(std::move(team))
{
    setWindowTitle(QStringLiteral("Enter Team Stats"));
    setFont(formFont(8.25));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 0, 8, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);

    grid->addWidget(makeTeamNameLabel(this, toQString(team_)), 0, 0, 1, 4);

    auto* wonLoss = new QLabel(QStringLiteral("Won Loss"), this);
    wonLoss->setObjectName(QStringLiteral("WonLossLabel"));
    grid->addWidget(wonLoss, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setAccessibleName(QStringLiteral("Won Loss"));
    auto* options = new QHBoxLayout(frame);
    options->setContentsMargins(6, 0, 6, 0);
    // The three buttons share one parent, so Qt keeps them exclusive. None is checked at first,
    // which gameResult() reports as GameResult::None.
    win_ = new QRadioButton(QStringLiteral("Win"), frame);
    win_->setObjectName(QStringLiteral("Option5"));
    loss_ = new QRadioButton(QStringLiteral("Loss"), frame);
    loss_->setObjectName(QStringLiteral("Option6"));
    tie_ = new QRadioButton(QStringLiteral("Tie"), frame);
    tie_->setObjectName(QStringLiteral("Option7"));
    options->addWidget(win_);
    options->addWidget(loss_);
    options->addWidget(tie_);
    grid->addWidget(frame, 1, 1, 1, 3);
    wonLoss->setBuddy(win_);

    // Grid rows 0 and 1 are taken, so the ten statistic rows fill rows 2 to 11.
    rows_ = std::make_unique<StatRows>(this, grid, 2);

    // DONE sits at the bottom right, in the free right column of the last rows.
    done_ = makeDoneButton(this);
    // Covers rows 10 and 11, columns 2 and 3, beside Points Against and Touch Downs Allowed, which
    // have no right box. A change of the first row or of the row count has to move this too.
    grid->addWidget(done_, 10, 2, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(12, 1);
    connect(done_, &QPushButton::clicked, this, &editteam::done);

    rows_->chainTabOrder({win_, loss_, tie_}, done_);
    WindowKeys::setMainButton(this, done_);
    // A chosen result counts as unsaved input even while the boxes are empty.
    WindowKeys::setUnsavedTyping(
        this, [this] { return rows_->anyTyped() || gameResult() != GameResult::None; });

    placeBelowMain(this, kFormLeftOffsetTwips);
    setOuterSizeTwips(this, kWidthTwips, kHeightTwips);
    done_->setEnabled(true);
    win_->setFocus();
}

editteam::~editteam() = default;

QString editteam::team() const
{
    return toQString(team_);
}

GameResult editteam::gameResult() const
{
    if (win_->isChecked())
        return GameResult::Win;
    if (loss_->isChecked())
        return GameResult::Loss;
    if (tie_->isChecked())
        return GameResult::Tie;
    return GameResult::None;
}

void editteam::doneCorrecting()
{
    // The record is rebuilt from the journal as it is now; a change of the
    // team since the window opened is found there and refused.
    const GameCorrectionSave saved =
        league_.correctGame(correcting_, {gameResult(), rows_->texts()});
    if (!saved.outcome.filesSaved()) {
        Messages::show(toQString(saved.outcome.files.error().message));
        return;
    }
    // The files are saved by now, so a missing history row is reported but does not keep the
    // window open.
    if (!saved.outcome.recorded())
        Messages::show(toQString(
            historyFailureMessage(teamFileName(team_) + " was saved", saved.outcome.history)));
    close();
}

void editteam::done()
{
    if (correcting_ != 0) {
        doneCorrecting();
        return;
    }
    // Every box is checked before anything is written; on a failed check the
    // window stays open with everything typed.
    // The game is added to the record as it is now, which may have changed
    // since the window opened (a correction, an undo).
    const StatBoxTexts boxes = rows_->texts();
    // A record that cannot be read skips applyGameEntry and travels on as the error in updated,
    // which saveChangedRecord shows.
    const Result<TeamRecord> stored = league_.teamRecord(team_);
    const Result<TeamRecord> updated =
        stored ? applyGameEntry(stored.value(), gameResult(), boxes) : stored;
    if (saveChangedRecord(league_, team_, updated, ChangeKind::GameEntry, gameResult(), boxes))
        close();
}

} // namespace tolvane
