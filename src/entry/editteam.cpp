#include "entry/editteam.h"

#include "league/roster.h"
#include "shell/messages.h"
#include "shell/placement.h"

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

editteam* editteam::make(const QString& team)
{
    const std::string text = team.toStdString();
    const auto name = rosterName(text);
    const std::string spelled = name ? std::string(*name) : text;
    const std::filesystem::path folder = std::filesystem::current_path();
    const auto record = readRecordToChange(folder, spelled);
    if (!record)
        return nullptr;
    return new editteam(spelled, *record, folder);
}

editteam::editteam(std::string team, const TeamRecord& record, std::filesystem::path folder)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , team_(std::move(team))
    , record_(record)
    , folder_(std::move(folder))
{
    setObjectName(QStringLiteral("editteam"));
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

    rows_ = std::make_unique<StatRows>(this, grid, 2);

    // DONE sits at the bottom right, in the free right column of the last rows.
    done_ = new QPushButton(QStringLiteral("&DONE"), this);
    done_->setObjectName(QStringLiteral("SSCommand1"));
    done_->setAccessibleName(QStringLiteral("DONE"));
    grid->addWidget(done_, 10, 2, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(12, 1);
    connect(done_, &QPushButton::clicked, this, &editteam::done);

    QWidget* previous = win_;
    for (QWidget* next : QList<QWidget*>{loss_, tie_}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QLineEdit* box : rows_->tabOrder()) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, done_);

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

void editteam::done()
{
    // Every box is checked before anything is written; on a failed check the
    // window stays open with everything typed.
    const Result<TeamRecord> updated = applyGameEntry(record_, gameResult(), rows_->texts());
    if (!updated) {
        Messages::show(toQString(updated.error().message));
        return;
    }
    const Status written = writeTeamRecord(folder_, team_, updated.value());
    if (!written) {
        Messages::show(toQString(written.error().message));
        return;
    }
    close();
}

} // namespace tolvane
