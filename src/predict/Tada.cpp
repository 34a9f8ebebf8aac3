#include "predict/Tada.h"

#include "core/chance_model.h"
#include "core/matchup_scoring.h"
#include "core/season_calendar.h"
#include "kit/look.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "kit/window_keys.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "league/text_file.h"
#include "league/weekly_games.h"
#include "predict/boxes.h"
#include "predict/countwait.h"
#include "predict/matchup_why.h"
#include "predict/prediction_keeping.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <optional>

namespace tolvane {
namespace {

constexpr double kClientWidth = 7476;
constexpr double kClientHeight = 3216;
constexpr double kDesignLeft = 1620;
constexpr double kFirstRow = 120;

struct Column {
    double homeName;
    double homeScore;
    double visitorName;
    double visitorScore;
};
constexpr Column kColumns[2] = {{0, 1080, 1680, 2760}, {4080, 5160, 5760, 6840}};

QString quoted(const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        texts << toQString(quotedItem(toFileText(name)));
    return texts.join(QStringLiteral(", "));
}

} // namespace

Tada::Tada(LeagueSession& league, QWidget* parent)
    : QWidget(parent, frameFlags(Frame::CaptionOnly))
    , league_(league)
{
    setWindowTitle(QStringLiteral("Team Predictions"));

    for (int game = 1; game <= kWeeklyGames; ++game) {
        const Column& column = kColumns[predict::weekColumn(game)];
        const double top = kFirstRow + predict::weekRowOffset(game);
        const int home = 2 * game - 2;
        const int visitor = home + 1;
        names_[home] =
            predict::makeWeekNameBox(this, QStringLiteral("Text1(%1)").arg(home),
                                     tr("Game %1 home team").arg(game), column.homeName, top);
        scores_[home] = predict::makeTextBox(this, QStringLiteral("Text2(%1)").arg(home),
                                             tr("Game %1 home team's score").arg(game),
                                             column.homeScore, top, 372, 288, true);
        names_[visitor] =
            predict::makeWeekNameBox(this, QStringLiteral("Text1(%1)").arg(visitor),
                                     tr("Game %1 visitor").arg(game), column.visitorName, top);
        scores_[visitor] = predict::makeTextBox(this, QStringLiteral("Text2(%1)").arg(visitor),
                                                tr("Game %1 visitor's score").arg(game),
                                                column.visitorScore, top, 372, 288, true);
    }

    // The line between the two halves, one pixel wide at x = 3600.
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setGeometry(twipsToPixels(3600) - 1, twipsToPixels(120), 3,
                      twipsToPixels(2880) - twipsToPixels(120));

    auto* doneButton = new QPushButton(QStringLiteral("&Done"), this);
    doneButton->setObjectName(QStringLiteral("Command1"));
    setGeometryTwips(doneButton, 4080, 2760, 972, 372);
    connect(doneButton, &QPushButton::clicked, this, &QWidget::close);
    WindowKeys::setMainButton(this, doneButton);

    // Beside Done: the explanation of the game last clicked or tabbed into.
    why_ = new QPushButton(tr("&Why?"), this);
    why_->setObjectName(QStringLiteral("Why"));
    why_->setAccessibleName(tr("Why this score"));
    why_->setToolTip(tr("How the prediction of the game last clicked is made "
                        "(or double click a game)"));
    setGeometryTwips(why_, 5160, 2760, 972, 372);
    connect(why_, &QPushButton::clicked, this, [this] { showWhy(currentGame_); });
    for (int box = 0; box < kBoxes; ++box) {
        names_[box]->installEventFilter(this);
        scores_[box]->installEventFilter(this);
    }

    // Below the games, for a game whose kept prediction differs from
    // today's: what the prediction record kept, and judges.
    chances_ = new QLabel(this);
    chances_->setObjectName(QStringLiteral("WinChances"));
    chances_->setWordWrap(true);
    chances_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chances_->hide();

    kept_ = new QLabel(this);
    kept_->setObjectName(QStringLiteral("KeptNote"));
    kept_->setWordWrap(true);
    kept_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(kept_, TextColour::Red);
    kept_->hide();

    setClientSizeTwips(this, kClientWidth, kClientHeight);
    placeBelowMainAtLeft(this, kDesignLeft);
    predictWeek();
    // The stored week changed elsewhere (an undo): the window shows it. Done
    // in Weekly Match shows its new week itself once the wait window ends,
    // so a change made while that window is open is left to it; queued, so
    // that Done has opened it by then.
    connect(
        &league_, &LeagueSession::weeklyGamesChanged, this,
        [this] {
            if (!WindowRegistry::find<countwait>())
                predictWeek();
        },
        Qt::QueuedConnection);
}

void Tada::showWeek(LeagueSession& league)
{
    WindowRegistry::openOrRenew<Tada>([](Tada& open) { open.predictWeek(); },
                                      [&league] { return new Tada(league); });
}

void Tada::showNotes(const QString& chances, const QStringList& kept)
{
    chances_->setText(chances);
    chances_->setAccessibleName(chances);
    chances_->setVisible(!chances.isEmpty());
    kept_->setText(kept.join(QLatin1Char('\n')));
    kept_->setAccessibleName(kept_->text());
    kept_->setVisible(!kept.isEmpty());
    const int width = twipsToPixels(kClientWidth);
    const int designHeight = twipsToPixels(kClientHeight);
    if (chances.isEmpty() && kept.isEmpty()) {
        resize(width, designHeight);
        return;
    }
    // Under the design's area, one note after the other.
    const int margin = twipsToPixels(120);
    int top = designHeight;
    for (QLabel* note : {chances_, kept_}) {
        if (note->isHidden())
            continue;
        const int height = note->heightForWidth(width - 2 * margin);
        note->setGeometry(margin, top, width - 2 * margin, height);
        top += height + margin / 2;
    }
    resize(width, top + margin / 2);
    keepOnScreen(this);
}

QString Tada::chances() const
{
    return chances_->isHidden() ? QString() : chances_->text();
}

void Tada::clearBoxes()
{
    for (int box = 0; box < kBoxes; ++box) {
        names_[box]->clear();
        scores_[box]->clear();
        scores_[box]->setToolTip(QString());
    }
    explained_.fill(std::nullopt);
    chanceOf_.fill(std::nullopt);
    showNotes({}, {});
}

int Tada::gameOfBox(const QObject* box) const
{
    for (int index = 0; index < kBoxes; ++index) {
        if (names_[index] == box || scores_[index] == box)
            return index / 2 + 1;
    }
    return 0;
}

bool Tada::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonDblClick) {
        if (const int game = gameOfBox(watched)) {
            currentGame_ = game;
            if (event->type() == QEvent::MouseButtonDblClick) {
                showWhy(game);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tada::showWhy(int game)
{
    if (game < 1 || game > kWeeklyGames)
        return;
    const auto& breakdown = explained_[static_cast<std::size_t>(game - 1)];
    if (!breakdown) {
        Messages::show(tr("Game %1 has no prediction, so there is nothing to explain.").arg(game));
        return;
    }
    const int home = 2 * (game - 1);
    MatchupWhy::showGame(names_[home]->text(), names_[home + 1]->text(), *breakdown,
                         chanceOf_[static_cast<std::size_t>(game - 1)]);
}

void Tada::predictWeek()
{
    clearBoxes();
    const auto forecasts = predict::forecastWeek(league_);
    if (!forecasts) {
        tell(tr("The week's games could not be read.\n%1")
                 .arg(toQString(forecasts.error().message)));
        return;
    }
    if (forecasts->empty()) {
        tell(QStringLiteral("You must have at least two team to get Data"));
        return;
    }

    // Games that cannot be predicted keep their names and get no scores; the
    // user hears about all of them at once, after the other games are shown.
    QStringList unknownNames;
    QStringList unreadable;
    const ChangeStamp madeAt = stampNow();
    std::vector<Prediction> made;
    std::vector<std::size_t> gameOfMade; // the game (0-based) of each prediction made
    QStringList chanceTexts;             // "Bears 62%" for each game predicted
    for (std::size_t game = 0; game < forecasts->size(); ++game) {
        const GameForecast& forecast = (*forecasts)[game];
        const int home = static_cast<int>(2 * game);
        const int visitor = home + 1;
        const QString homeText = toQString(forecast.game.home);
        const QString visitorText = toQString(forecast.game.visitor);
        names_[home]->setText(homeText);
        names_[visitor]->setText(visitorText);

        if (!forecast.teams) {
            for (const QString& name : {homeText, visitorText}) {
                if (!rosterName(toFileText(name)) && !unknownNames.contains(name))
                    unknownNames << name;
            }
            continue;
        }
        if (!forecast.breakdown) {
            unreadable
                << tr("%1 VS %2: %3").arg(homeText, visitorText, toQString(forecast.problem));
            continue;
        }
        const MatchupResult& result = forecast.breakdown->result;
        scores_[home]->setText(toQString(scoreText(result.homeScore)));
        scores_[visitor]->setText(toQString(scoreText(result.visitorScore)));
        explained_[game] = *forecast.breakdown;
        chanceOf_[game] = forecast.chance;
        if (forecast.chance)
            chanceTexts << tr("%1 %2").arg(homeText,
                                           toQString(winChanceText(forecast.chance->chance)));
        for (Prediction& prediction : predictionsOf({forecast}, madeAt)) {
            made.push_back(std::move(prediction));
            gameOfMade.push_back(game);
        }
    }

    // A game that already has a result keeps the prediction made before it;
    // when that differs from today's, the window says so.
    const QStringList notes = predict::keptNotes(league_, made, madeAt.when);
    QStringList kept;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        if (notes[i].isEmpty())
            continue;
        const std::size_t game = gameOfMade[static_cast<std::size_t>(i)];
        const int home = static_cast<int>(2 * game);
        // The note may say "today" itself: the new scores are "now".
        kept << tr("Game %1, %2 VS %3: %4 (predicted now %5-%6); the prediction record judges "
                   "the kept one.")
                    .arg(game + 1)
                    .arg(names_[home]->text(), names_[home + 1]->text(), notes[i],
                         scores_[home]->text(), scores_[home + 1]->text());
        scores_[home]->setToolTip(notes[i]);
        scores_[home + 1]->setToolTip(notes[i]);
    }
    showNotes(
        chanceTexts.isEmpty()
            ? QString()
            : tr("Home teams' chances to win: %1.").arg(chanceTexts.join(QStringLiteral(", "))),
        kept);

    QStringList problems;
    if (unknownNames.size() == 1)
        problems << tr("%1 is not a team of the league, so its game has no prediction.")
                        .arg(quoted(unknownNames));
    else if (unknownNames.size() > 1)
        problems << tr("%1 are not teams of the league, so their games have no prediction.")
                        .arg(quoted(unknownNames));
    if (!unreadable.isEmpty())
        problems << tr("These games have no prediction, because a team file could not be "
                       "read:\n%1")
                        .arg(unreadable.join(QLatin1Char('\n')));
    // The games predicted are kept for the prediction record.
    const QString notKept = predict::keepForecasts(league_, *forecasts);
    if (!notKept.isEmpty())
        problems << notKept;
    if (!problems.isEmpty())
        tell(problems.join(QStringLiteral("\n\n")));
}

void Tada::tell(const QString& text)
{
    // Shown once the window is on the screen, so that the user sees which
    // games the message is about.
    QTimer::singleShot(0, this, [text] { Messages::show(text); });
}

} // namespace tolvane
