/*
 * Builds the statistic rows that a window embeds and holds the load and save steps around them.
 * StatRows walks the kRows table, stores each box under its StatBox value and ties hidden copies
 * to three of them; texts() later gathers the array the core checks. loadTeamToChange() runs
 * before a window exists and yields a team only if its record can be read. saveChangedRecord()
 * runs at the end, and its return value tells the window whether to close.
 */
#include "entry/stat_rows.h"

#include "core/recorded_save.h"
#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "league/roster.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <QPushButton>
#include <algorithm>

namespace tolvane {
namespace {

// One row of the form. When hasRight is false, the constructor does not read right, rightName,
// leftPart or rightPart.
struct RowSpec {
    const char* label;
    StatBox left;
    const char* leftName;
    bool hasRight;
    StatBox right;
    const char* rightName;
    const char* leftPart;  // what the left box holds, on a two-box row
    const char* rightPart; // what the right box holds
};

// Table order is screen order. Ten left and three right boxes fill the thirteen slots of boxes_; a
// slot without a row would stay null, and texts() and anyTyped() dereference every slot. One-box
// rows repeat their left value as a filler for right.
constexpr RowSpec kRows[] = {
    {"Defensive Rushes-Yards", StatBox::DefensiveRushes, "Drush1", true,
     StatBox::RushingYardsAllowed, "text1", "rushes", "yards"},
    {"Offensive Rushes-Yards", StatBox::OffensiveRushes, "ra", true, StatBox::RushingYardsGained,
     "text3", "rushes", "yards"},
    {"Passing Yards", StatBox::PassingYards, "yatt", false, StatBox::PassingYards, "", "", ""},
    {"Kick Off Returns", StatBox::KickReturns, "netkick", false, StatBox::KickReturns, "", "", ""},
    {"Completions-Attempts", StatBox::Completions, "compper", true, StatBox::PassAttempts, "text4",
     "completions", "attempts"},
    {"Sacks", StatBox::Sacks, "sacks1", false, StatBox::Sacks, "", "", ""},
    {"Net Penalty Yards", StatBox::NetPenaltyYards, "npy", false, StatBox::NetPenaltyYards, "", "",
     ""},
    {"Points For", StatBox::PointsFor, "point4", false, StatBox::PointsFor, "", "", ""},
    {"Points Against", StatBox::PointsAgainst, "pointa", false, StatBox::PointsAgainst, "", "", ""},
    {"Touch Downs Allowed", StatBox::TouchdownsAllowed, "rushta", false, StatBox::TouchdownsAllowed,
     "", "", ""},
};

constexpr double kNumberBoxWidthTwips = 870;

// A hidden box that holds the same text as `source` after every change.
QLineEdit* makeCopy(QWidget* window, QLineEdit* source, const QString& name)
{
    auto* copy = new QLineEdit(window);
    copy->setObjectName(name);
    copy->setAccessibleName(source->accessibleName());
    copy->setFocusPolicy(Qt::NoFocus);
    copy->hide();
    // Passes on later changes only, so a copy has to be made while its source is still empty, as
    // the StatRows constructor does.
    QObject::connect(source, &QLineEdit::textChanged, copy, &QLineEdit::setText);
    return copy;
}

} // namespace

QFont teamNameFont()
{
    return designFont(QStringLiteral("Billboard"), 19.8, true);
}

QLabel* makeTeamNameLabel(QWidget* parent, const QString& team)
{
    auto* label = new QLabel(team, parent);
    label->setObjectName(QStringLiteral("sspanel1"));
    label->setFont(teamNameFont());
    label->setAlignment(Qt::AlignCenter);
    setTextColour(label, TextColour::DarkRed);
    return label;
}

QLineEdit* makeNumberBox(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setFixedWidth(twipsToPixels(kNumberBoxWidthTwips));
    return box;
}

StatRows::StatRows(QWidget* window, QGridLayout* grid, int firstRow)
{
    int row = firstRow;
    for (const RowSpec& spec : kRows) {
        const QString caption = QString::fromLatin1(spec.label);
        auto* label = new QLabel(caption, window);
        label->setObjectName(QStringLiteral("%1Label").arg(QString::fromLatin1(spec.leftName)));
        grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);

        // Two boxes share one caption, so each adds its part to tell them apart:
        // "Completions-Attempts, completions" and "Completions-Attempts, attempts".
        const QString leftAccessible = spec.hasRight
            ? QStringLiteral("%1, %2").arg(caption, QString::fromLatin1(spec.leftPart))
            : caption;
        QLineEdit* left = makeNumberBox(window, QString::fromLatin1(spec.leftName), leftAccessible);
        label->setBuddy(left);
        boxes_[static_cast<size_t>(spec.left)] = left;
        grid->addWidget(left, row, 1);

        if (spec.hasRight) {
            auto* forLabel = new QLabel(QStringLiteral("FOR"), window);
            forLabel->setObjectName(
                QStringLiteral("%1For").arg(QString::fromLatin1(spec.leftName)));
            setTextColour(forLabel, TextColour::Red);
            grid->addWidget(forLabel, row, 2, Qt::AlignCenter);

            QLineEdit* right = makeNumberBox(
                window, QString::fromLatin1(spec.rightName),
                QStringLiteral("%1, %2").arg(caption, QString::fromLatin1(spec.rightPart)));
            boxes_[static_cast<size_t>(spec.right)] = right;
            grid->addWidget(right, row, 3);
        }
        ++row;
    }

    // Made after the loop, because box() returns null until the row of that box is built.
    drush2_ = makeCopy(window, box(StatBox::DefensiveRushes), QStringLiteral("drush2"));
    orush_ = makeCopy(window, box(StatBox::OffensiveRushes), QStringLiteral("orush"));
    passatt_ = makeCopy(window, box(StatBox::PassAttempts), QStringLiteral("passatt"));
}

void StatRows::chainTabOrder(const QList<QWidget*>& before, QWidget* after) const
{
    QList<QWidget*> chain = before;
    chain.append(QList<QWidget*>(boxes_.begin(), boxes_.end()));
    chain.append(after);
    // Links neighbours in pairs: three result buttons, thirteen boxes and DONE make 17 widgets and
    // 16 links. The boxes come in StatBox order, so that order and kRows must agree for tabbing to
    // go row by row.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool StatRows::anyTyped() const
{
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [](const QLineEdit* box) { return !box->text().isEmpty(); });
}

StatBoxTexts StatRows::texts() const
{
    StatBoxTexts texts;
    for (size_t i = 0; i < boxes_.size(); ++i)
        texts[i] = toFileText(boxes_[i]->text());
    // These three entries replace what the loop stored. textChanged also fires for text set by
    // code, so the copies are current in a prefilled form too.
    texts[static_cast<size_t>(StatBox::DefensiveRushes)] = toFileText(drush2_->text());
    texts[static_cast<size_t>(StatBox::OffensiveRushes)] = toFileText(orush_->text());
    texts[static_cast<size_t>(StatBox::PassAttempts)] = toFileText(passatt_->text());
    return texts;
}

QPushButton* makeDoneButton(QWidget* parent)
{
    // The ampersand makes D the access key; the accessible name leaves it out.
    auto* done = new QPushButton(QStringLiteral("&DONE"), parent);
    done->setObjectName(QStringLiteral("SSCommand1"));
    done->setAccessibleName(QStringLiteral("DONE"));
    return done;
}

std::optional<TeamToChange> loadTeamToChange(LeagueSession& league, const QString& picked)
{
    const std::string text = toFileText(picked);
    // A name the roster does not know is tried as it stands, and the message below then names it
    // and its file.
    const auto name = rosterName(text);
    const std::string team = name ? std::string(*name) : text;
    Result<TeamRecord> record = league.teamRecord(team);
    if (record)
        return TeamToChange{team, record.value()};
    Messages::show(QStringLiteral("The statistics of the %1 cannot be opened: %2\n\n"
                                  "To start a new league, use \"Reset \" in the File menu. "
                                  "Otherwise repair or restore the file %3, then try again.")
                       .arg(toQString(team), toQString(record.error().message),
                            toQString(teamFileName(team))));
    return std::nullopt;
}

bool saveChangedRecord(LeagueSession& league, const std::string& team,
                       const Result<TeamRecord>& changed, ChangeKind kind, GameResult result,
                       const StatBoxTexts& boxes)
{
    // Holds either the new record or the reason there is none; in the second case nothing is
    // written.
    if (!changed) {
        Messages::show(toQString(changed.error().message));
        return false;
    }
    const SaveOutcome saved = league.saveTeamChange(team, kind, result, boxes, changed.value());
    if (!saved.files) {
        Messages::show(toQString(saved.files.error().message));
        return false;
    }
    // The file is already written, so the result stays true. A window left open could add the same
    // game a second time on the next DONE.
    if (!saved.history)
        Messages::show(
            toQString(historyFailureMessage(teamFileName(team) + " was saved", saved.history)));
    return true;
}

} // namespace tolvane
