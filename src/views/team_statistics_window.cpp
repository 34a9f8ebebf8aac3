/*
 * Builds the name label and ten read-only boxes once, then refills them from the team's file. Both
 * showTeam and the teamsChanged signal end in fill, which asks the league for the record of the
 * team last stored in team_. The box table, the formatted texts and the stored box pointers are
 * matched by index alone, so their orders must change together.
 */
#include "views/team_statistics_window.h"

#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "league/number_text.h"
#include "league/team_record.h"
#include "session/league_session.h"
#include "session/to_qstring.h"
#include "views/view_support.h"

#include <QLabel>
#include <QLineEdit>

namespace tolvane {
namespace {

// Layout in twips.
constexpr double kNameTop = 60;
// A step of 840 less a box of 720 leaves 120 between counters: the boxes start at 120, 960 and
// 1800.
constexpr double kCounterStep = 840;
constexpr double kCounterBoxTop = 900;
constexpr double kCounterBoxWidth = 720;
constexpr double kBoxHeight = 315;
constexpr double kFirstRowTop = 1380;
// The seventh row starts at 1380 + 6 * 510 = 4440 and its box ends at 4755, which is kBoxesBottom.
constexpr double kRowStep = 510;
constexpr double kCaptionWidth = 1860;
constexpr double kRowBoxLeft = 2040;
constexpr double kRowBoxWidth = 900;

struct Box {
    const char* name;    // objectName
    const char* caption; // the caption beside or above it
};

// Three counters, then the seven rows top to bottom.
constexpr std::array<Box, 10> kBoxes{{
    {"wins", "Wins"},
    {"losses", "Losses"},
    {"ties", "Ties"},
    {"offRushAvg", "Offensive Rushing Average"},
    {"defRushAvg", "Defensive Rushing Average"},
    {"passingYards", "Passing Yards"},
    {"completionPct", "Completion Percentage"},
    {"sacks", "Sacks Against"},
    {"penaltyYards", "Net Penalty Yards"},
    {"touchdownsAllowed", "Touchdowns Allowed"},
}};

// The ten box texts of a record, in the order of kBoxes.
std::array<std::string, 10> boxTexts(const TeamRecord& record)
{
    // The completion percentage is held as a fraction: 0.625 becomes 62.5 before it is formatted.
    return {
        integerText(record.wins),
        integerText(record.losses),
        integerText(record.ties),
        patternText(record.offRushAvg, "#.##"),
        patternText(record.defRushAvg, "#.##"),
        singleText(record.passingYards),
        patternText(static_cast<double>(record.completionPct) * 100, "##.#"),
        singleText(record.sacks),
        singleText(record.penaltyYards),
        integerText(record.touchdownsAllowed),
    };
}

} // namespace

TeamStatisticsWindow::TeamStatisticsWindow(LeagueSession& league, QWidget* parent)
    : QWidget(parent, frameFlags(Frame::FixedMinimizable))
    , league_(league)
    , name_(new QLabel(this))
{
    setGreyBackground(this);

    const QFont nameFont = designFont(QStringLiteral("Arial"), 15, true);
    name_->setObjectName(QStringLiteral("TeamName"));
    name_->setFont(nameFont);
    name_->move(twipsToPixels(kMargin), twipsToPixels(kNameTop));

    QFont captionFont = designFont(QStringLiteral("Arial"), 8, true);
    captionFont.setUnderline(true);

    for (size_t i = 0; i < kBoxes.size(); ++i) {
        const QString caption = QString::fromLatin1(kBoxes[i].caption);
        auto* label = new QLabel(caption, this);
        label->setFont(captionFont);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(kBoxes[i].name));
        box->setAccessibleName(caption);
        box->setReadOnly(true); // shows the record; nothing typed here is read
        label->setBuddy(box);
        if (i < 3) {
            const double left = kMargin + static_cast<double>(i) * kCounterStep;
            label->move(twipsToPixels(left), twipsToPixels(kCountersTop));
            label->adjustSize();
            setGeometryTwips(box, left, kCounterBoxTop, kCounterBoxWidth, kBoxHeight);
        } else {
            const double top = kFirstRowTop + static_cast<double>(i - 3) * kRowStep;
            label->setWordWrap(true);
            // Starting 105 higher and being 210 taller than the box keeps the label centred on it
            // and leaves room for a caption that wraps.
            setGeometryTwips(label, kMargin, top - 105, kCaptionWidth, kBoxHeight + 210);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            setGeometryTwips(box, kRowBoxLeft, top, kRowBoxWidth, kBoxHeight);
        }
        boxes_[i] = box;
    }

    // A save of the team's file is shown at once.
    connect(&league_, &LeagueSession::teamsChanged, this, [this](const QStringList& teams) {
        // The team may have been passed in another letter case than the saved name. A read that
        // fails here empties the boxes without a message, since the user did not ask for it.
        if (teams.contains(team_, Qt::CaseInsensitive))
            fill(false);
    });
}

QString TeamStatisticsWindow::boxText(const QString& box) const
{
    // An unknown name gives an empty text, the same as a box that fill has cleared.
    const auto* edit = findChild<QLineEdit*>(box);
    return edit ? edit->text() : QString();
}

bool TeamStatisticsWindow::showTeam(const QString& team)
{
    // Stored first, because fill takes the team from here. It stays set even when the read fails,
    // so a later save of that team's file can still fill the boxes.
    team_ = team;
    name_->setText(team);
    name_->adjustSize();

    return fill(true);
}

bool TeamStatisticsWindow::fill(bool tell)
{
    const Result<TeamRecord> read = league_.teamRecord(toFileText(team_));
    if (!read) {
        // No numbers rather than the previous team's.
        for (QLineEdit* box : boxes_)
            box->clear();
        if (tell)
            Messages::show(views::unreadableFilesMessage({toQString(read.error().message)}));
        return false;
    }
    const auto texts = boxTexts(read.value());
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(toQString(texts[i]));
    return true;
}

} // namespace tolvane
