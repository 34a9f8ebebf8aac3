#include "entry/stat_rows.h"

#include "entry/recorded_save.h"
#include "league/roster.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/placement.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tolvane {
namespace {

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

constexpr RowSpec kRows[] = {
    {"Defensive Rushes-Yards", StatBox::Drush1, "Drush1", true, StatBox::text1, "text1",
     "rushes", "yards"},
    {"Offensive Rushes-Yards", StatBox::ra, "ra", true, StatBox::text3, "text3", "rushes",
     "yards"},
    {"Passing Yards", StatBox::yatt, "yatt", false, StatBox::yatt, "", "", ""},
    {"Kick Off Returns", StatBox::netkick, "netkick", false, StatBox::netkick, "", "", ""},
    {"Completions-Attempts", StatBox::compper, "compper", true, StatBox::text4, "text4",
     "completions", "attempts"},
    {"Sacks", StatBox::sacks1, "sacks1", false, StatBox::sacks1, "", "", ""},
    {"Net Penalty Yards", StatBox::npy, "npy", false, StatBox::npy, "", "", ""},
    {"Points For", StatBox::point4, "point4", false, StatBox::point4, "", "", ""},
    {"Points Against", StatBox::pointa, "pointa", false, StatBox::pointa, "", "", ""},
    {"Touch Downs Allowed", StatBox::rushta, "rushta", false, StatBox::rushta, "", "", ""},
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
    QObject::connect(source, &QLineEdit::textChanged, copy, &QLineEdit::setText);
    return copy;
}

} // namespace

QFont formFont(double pointSize, bool bold)
{
    return designFont(QStringLiteral("MS Sans Serif"), pointSize, bold);
}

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
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    label->setPalette(palette);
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

        const QString leftAccessible =
            spec.hasRight ? QStringLiteral("%1, %2").arg(caption, QString::fromLatin1(spec.leftPart))
                          : caption;
        QLineEdit* left = makeNumberBox(window, QString::fromLatin1(spec.leftName), leftAccessible);
        label->setBuddy(left);
        boxes_[static_cast<size_t>(spec.left)] = left;
        grid->addWidget(left, row, 1);

        if (spec.hasRight) {
            auto* forLabel = new QLabel(QStringLiteral("FOR"), window);
            forLabel->setObjectName(
                QStringLiteral("%1For").arg(QString::fromLatin1(spec.leftName)));
            QPalette palette = forLabel->palette();
            palette.setColor(QPalette::WindowText, Qt::red);
            forLabel->setPalette(palette);
            grid->addWidget(forLabel, row, 2, Qt::AlignCenter);

            QLineEdit* right = makeNumberBox(
                window, QString::fromLatin1(spec.rightName),
                QStringLiteral("%1, %2").arg(caption, QString::fromLatin1(spec.rightPart)));
            boxes_[static_cast<size_t>(spec.right)] = right;
            grid->addWidget(right, row, 3);
        }
        ++row;
    }

    drush2_ = makeCopy(window, box(StatBox::Drush1), QStringLiteral("drush2"));
    orush_ = makeCopy(window, box(StatBox::ra), QStringLiteral("orush"));
    passatt_ = makeCopy(window, box(StatBox::text4), QStringLiteral("passatt"));
}

void StatRows::chainTabOrder(const QList<QWidget*>& before, QWidget* after) const
{
    QList<QWidget*> chain = before;
    chain.append(QList<QWidget*>(boxes_.begin(), boxes_.end()));
    chain.append(after);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

StatBoxTexts StatRows::texts() const
{
    StatBoxTexts texts;
    for (size_t i = 0; i < boxes_.size(); ++i)
        texts[i] = boxes_[i]->text().toStdString();
    texts[static_cast<size_t>(StatBox::Drush1)] = drush2_->text().toStdString();
    texts[static_cast<size_t>(StatBox::ra)] = orush_->text().toStdString();
    texts[static_cast<size_t>(StatBox::text4)] = passatt_->text().toStdString();
    return texts;
}

QPushButton* makeDoneButton(QWidget* parent)
{
    auto* done = new QPushButton(QStringLiteral("&DONE"), parent);
    done->setObjectName(QStringLiteral("SSCommand1"));
    done->setAccessibleName(QStringLiteral("DONE"));
    return done;
}

std::optional<TeamToChange> loadTeamToChange(const QString& picked)
{
    const std::string text = picked.toStdString();
    const auto name = rosterName(text);
    const std::string team = name ? std::string(*name) : text;
    std::filesystem::path folder = std::filesystem::current_path();
    Result<TeamRecord> record = readTeamRecord(folder, team);
    if (record)
        return TeamToChange{team, record.value(), std::move(folder)};
    Messages::show(QStringLiteral("The statistics of the %1 cannot be opened: %2\n\n"
                                  "To start a new league, use \"Reset \" in the File menu. "
                                  "Otherwise repair or restore the file %3, then try again.")
                       .arg(toQString(team), toQString(record.error().message),
                            toQString(teamFileName(team))));
    return std::nullopt;
}

bool saveChangedRecord(const std::filesystem::path& folder, const std::string& team,
                       const Result<TeamRecord>& changed, ChangeKind kind, GameResult result,
                       const StatBoxTexts& boxes)
{
    if (!changed) {
        Messages::show(toQString(changed.error().message));
        return false;
    }
    const RecordedSave saved = saveTeamChange(folder, team, kind, result, boxes, changed.value());
    if (!saved.file) {
        Messages::show(toQString(saved.file.error().message));
        return false;
    }
    if (!saved.history)
        Messages::show(toQString(historyFailureMessage(teamFileName(team) + " was saved", saved.history)));
    return true;
}

} // namespace tolvane
