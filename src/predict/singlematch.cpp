/*
 * Turns two team names, typed or picked, into predicted scores. A change in a name box starts a
 * timer once the visitor's box holds text; when it runs out, predict() reads both records, shows
 * either the scores or a note of problems, unrolls the window and closes the picker. The
 * breakdowns and the names they were made for are kept together as the state behind the scores on
 * show: following a saved record, the Why button and the double click all work from them and do
 * nothing while explained_ is empty.
 */
#include "predict/singlematch.h"

#include "core/chance_model.h"
#include "core/matchup_scoring.h"
#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/placement.h"
#include "kit/window_keys.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "league/text_file.h"
#include "predict/boxes.h"
#include "predict/matchup_why.h"
#include "predict/singlelist.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>
#include <filesystem>
#include <optional>

namespace tolvane {
namespace {

constexpr double kClientWidth = 3264;
constexpr double kClientHeight = 708;
constexpr int kUnrollMilliseconds = 400;

// Indexed like names_, so a problem can say which box it is about.
const char* const kBoxRoles[singlematch::kNameBoxes] = {"home", "visitor"};

} // namespace

singlematch::singlematch(LeagueSession& league, QWidget* parent)
    : QWidget(parent, frameFlags(Frame::FixedClosable))
    , league_(league)
    , timer_(new QTimer(this))
    , unrolling_(new QVariantAnimation(this))
{
    setWindowTitle(QStringLiteral("Single Team Prediction"));

    names_[0] = predict::makeTextBox(this, QStringLiteral("Text1(0)"), tr("Home team"), 120, 360,
                                     1092, 288);
    predict::makeVersusLabel(this, QStringLiteral("Label1"), 12, 1440, 360);
    names_[1] =
        predict::makeTextBox(this, QStringLiteral("Text1(1)"), tr("Visitor"), 2040, 360, 1092, 288);
    homeScore_ = predict::makeTextBox(this, QStringLiteral("Text2"), tr("Home team's score"), 480,
                                      960, 372, 288, true);
    visitorScore_ = predict::makeTextBox(this, QStringLiteral("Text3"), tr("Visitor's score"), 2400,
                                         960, 372, 288, true);
    for (QLineEdit* box : names_) {
        fitTeamNames(box);
        WindowKeys::setEnterMovesOn(box);
        // textChanged also fires for text set by the program, so a name put in by setName() starts
        // the same wait as a typed one.
        connect(box, &QLineEdit::textChanged, this, &singlematch::nameChanged);
    }

    // Where the scores would be, a red note says why there are none.
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("Note"));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont noteFont = note_->font();
    noteFont.setPointSizeF(8);
    note_->setFont(noteFont);
    setTextColour(note_, TextColour::Red);
    // The note's area, 720 to 1380 twips down, covers that of the score boxes, 960 to 1248, so
    // showScores() and showProblems() show one or the other, not both.
    setGeometryTwips(note_, 120, 720, 3024, 660);
    // Hidden explicitly, because showing the window would otherwise show this child with it.
    note_->hide();

    // Between the names and the scores, a line of its own: each side's
    // chance to win.
    chance_ = new QLabel(this);
    chance_->setObjectName(QStringLiteral("Chance"));
    chance_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont chanceFont = chance_->font();
    chanceFont.setPointSizeF(8);
    chance_->setFont(chanceFont);
    setGeometryTwips(chance_, 120, 672, 3024, 264);
    chance_->hide();

    // Between the two scores: how they are made.
    why_ = new QPushButton(tr("&Why?"), this);
    why_->setObjectName(QStringLiteral("Why"));
    why_->setAccessibleName(tr("Why this score"));
    why_->setToolTip(tr("How the predicted scores are made (or double click a score)"));
    setGeometryTwips(why_, 1212, 936, 840, 336);
    why_->hide();
    connect(why_, &QPushButton::clicked, this, &singlematch::showWhy);
    // A line edit has no signal for a double click, so eventFilter() watches the events of both
    // score boxes.
    homeScore_->installEventFilter(this);
    visitorScore_->installEventFilter(this);

    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(kWaitMilliseconds);
    // The timer is left repeating, Qt's default, so predict() has to stop it.
    connect(timer_, &QTimer::timeout, this, &singlematch::predict);
    connect(&league_, &LeagueSession::teamsChanged, this, &singlematch::followTeams);

    unrolling_->setObjectName(QStringLiteral("Unrolling"));
    unrolling_->setDuration(kUnrollMilliseconds);
    connect(unrolling_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& height) { setOuterHeightTwips(height.toDouble()); });

    // Only the row of names shows until the first prediction.
    setClientSizeTwips(this, kClientWidth, kClientHeight);
    setFixedSize(size());
    fitCaption(this); // "Single Team Prediction" whole on a narrow title bar
    placeBelowMain(this, kFormLeftOffsetTwips);

    WindowRegistry::open<singlelist>([this] { return new singlelist(league_); });
}

void singlematch::setName(int box, const QString& name)
{
    if (box >= 0 && box < kNameBoxes)
        names_[box]->setText(name);
}

void singlematch::setWaitInterval(int milliseconds)
{
    timer_->setInterval(milliseconds);
}

// Runs for a change in either box but looks only at the visitor's: a home name alone starts no
// wait, while correcting the home name with a visitor present starts it again.
void singlematch::nameChanged()
{
    // Every change restarts the wait, so a name being typed is predicted
    // once the typing pauses, not halfway.
    if (!names_[1]->text().isEmpty())
        timer_->start();
}

// The scores or the note are set before the window grows, so the unrolling uncovers finished
// content. The picker closes in both cases, also when the names led only to a note.
void singlematch::predict()
{
    showScores();
    unroll();
    // Without this the prediction would run again after every further interval.
    timer_->stop();
    WindowRegistry::close(singlelist::kWindowName);
}

void singlematch::followTeams(const QStringList& teams)
{
    // Only scores on show are followed, and only while the boxes still hold
    // the names they are for: new names are predicted when the wait ends.
    if (!explained_)
        return;
    bool changed = false;
    for (int box = 0; box < kNameBoxes; ++box) {
        // One differing box is enough to give up: with scores for A and B on show and C now typed
        // over B, a saved change of A leaves the old scores alone.
        if (names_[box]->text() != explainedNames_[box])
            return;
        // The kept names are as the user typed them, while the list holds roster names, so each is
        // looked up before the comparison.
        const auto team = rosterName(toFileText(explainedNames_[box]));
        changed = changed || (team && teams.contains(toQString(*team)));
    }
    // Calls showScores() rather than predict(), which would roll the window up, unroll it again
    // and close the picker.
    if (changed)
        showScores();
}

// Goes through both boxes before deciding, so that one note can name the problems of both. An
// empty home box and an unknown visitor, for instance, give two lines.
void singlematch::showScores()
{
    const LeagueSession& league = league_;
    QStringList problems;
    std::optional<TeamRecord> records[kNameBoxes];
    for (int box = 0; box < kNameBoxes; ++box) {
        const QString text = names_[box]->text();
        const QString role = QString::fromLatin1(kBoxRoles[box]);
        // A box holding only spaces counts as empty, not as an unknown team.
        if (text.trimmed().isEmpty()) {
            problems << tr("The %1 box is empty: pick a team or type its name.").arg(role);
            continue;
        }
        const auto team = rosterName(toFileText(text));
        if (!team) {
            problems << tr("%1 in the %2 box is not a team of the league.")
                            .arg(toQString(quotedItem(toFileText(text))), role);
            continue;
        }
        auto record = league.teamRecord(*team);
        if (!record) {
            problems << toQString(record.error().message);
            continue;
        }
        records[box] = record.value();
    }

    // No problem means that both records are filled, since each path that leaves one empty adds a
    // problem first. Dereferencing them below depends on that.
    if (problems.isEmpty()) {
        explained_ = explainMatchup(*records[0], *records[1]);
        explainedChance_ = explainChance(*records[0], *records[1]);
        // Each side's chance under its name.
        const QString home = toQString(winChanceText(explainedChance_->chance));
        // The chance is the home team's, and the visitor gets the rest: 0.62 for the home team
        // leaves 0.38.
        const QString visitor = toQString(winChanceText(1.0 - explainedChance_->chance));
        chance_->setText(tr("%1   \u2190 chance to win \u2192   %2").arg(home, visitor));
        chance_->setAccessibleName(tr("Chance to win: %1 %2, %3 %4")
                                       .arg(names_[0]->text(), home, names_[1]->text(), visitor));
        chance_->setToolTip(tr("From both teams' points for and against per game and home field; "
                               "press Why? for how"));
        chance_->show();
        // Kept exactly as they stand in the boxes, because followTeams() compares them with the
        // box texts.
        explainedNames_[0] = names_[0]->text();
        explainedNames_[1] = names_[1]->text();
        const MatchupResult& result = explained_->result;
        homeScore_->setText(toQString(scoreText(result.homeScore)));
        visitorScore_->setText(toQString(scoreText(result.visitorScore)));
        note_->hide();
        homeScore_->show();
        visitorScore_->show();
        why_->show();
    } else {
        showProblems(problems);
    }
}

void singlematch::showProblems(const QStringList& problems)
{
    // A note in the window rather than a message box: it does not interrupt
    // a user who is still typing a name, and it goes away with the next
    // prediction that succeeds.
    homeScore_->clear();
    visitorScore_->clear();
    homeScore_->hide();
    visitorScore_->hide();
    why_->hide();
    chance_->hide();
    // With this empty, followTeams(), showWhy() and the double click do nothing. The names in
    // explainedNames_ stay, but are not read until the next scores replace them.
    explained_.reset();
    explainedChance_.reset();
    note_->setText(problems.join(QLatin1Char('\n')));
    // The label has a fixed area, so the tooltip keeps the whole text within reach when the
    // wrapped lines do not fit.
    note_->setToolTip(note_->text());
    note_->setAccessibleDescription(note_->text());
    note_->show();
}

void singlematch::showWhy()
{
    if (explained_)
        MatchupWhy::showGame(explainedNames_[0], explainedNames_[1], *explained_, explainedChance_);
}

QString singlematch::chance() const
{
    // isHidden() tells whether the label itself was hidden, so the answer is right even while the
    // window is not on the screen.
    return chance_->isHidden() ? QString() : chance_->text();
}

bool singlematch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == homeScore_ || watched == visitorScore_) && explained_) {
        showWhy();
        // Consumes the double click, so the line edit does not also select a word.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void singlematch::unroll()
{
    // A second prediction may come while the window still unrolls, so the running animation ends
    // first and the height goes back to the start. Both ends are doubles, which the animation
    // interpolates evenly: from 1045 to 1744 twips it passes about 1394.5 at half time.
    unrolling_->stop();
    setOuterHeightTwips(kRolledUpHeightTwips);
    unrolling_->setStartValue(kRolledUpHeightTwips);
    unrolling_->setEndValue(kUnrolledHeightTwips);
    unrolling_->start();
}

void singlematch::setOuterHeightTwips(double heightTwips)
{
    // The window is not resizable by the user, so it is fixed at each step.
    const int frameHeight = isVisible() ? frameGeometry().height() - height() : 0;
    // The height asked for includes the window frame, but setFixedHeight() sets the height inside
    // it. With 116 pixels asked for and a frame of 30, the inside gets 86. Before the window is
    // shown no frame is subtracted.
    setFixedHeight(twipsToPixels(heightTwips) - frameHeight);
    // Unrolled near the bottom of the screen, it moves up to stay whole.
    keepOnScreen(this);
}

void singlematch::closeEvent(QCloseEvent* event)
{
    // A wait still running would otherwise predict for the closed window and close the picker too.
    timer_->stop();
    unrolling_->stop();
    QWidget::closeEvent(event);
}

} // namespace tolvane
