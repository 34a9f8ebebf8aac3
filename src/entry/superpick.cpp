/*
 * Turns two clicks in a list of teams into a champion and a runner up. Each teamPicked signal
 * reaches pick, which uses picks_ both as the count so far and as the index of the next box and
 * finalist. The second pick goes straight on to markFinalists, which hands both names to the
 * league session and reports what could not be saved. Nothing is handed over before that, so
 * closing the window after one pick saves nothing.
 */
#include "entry/superpick.h"

#include "core/new_season.h"
#include "core/recorded_save.h"
#include "entry/stat_rows.h"
#include "kit/look.h"
#include "kit/messages.h"
#include "kit/placement.h"
#include "session/league_session.h"
#include "session/to_qstring.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <algorithm>

namespace tolvane {
namespace {

// The outer size of the window, frame included, while the positions below count from the client
// area.
constexpr double kWidthTwips = 3948;
constexpr double kHeightTwips = 3888;

// Positions within the client area, in twips.
constexpr double kMargin = 120;
constexpr double kLabelTop = 60;
constexpr double kLabelHeight = 330;
constexpr double kListTop = kLabelTop + kLabelHeight + 30;
constexpr double kListWidth = 972;
constexpr double kListHeight = 3120;
constexpr double kBoxWidth = 2400;
constexpr double kBoxHeight = 330;
constexpr double kCaptionHeight = 270;

QLabel* makeRedLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    setTextColour(label, TextColour::Red);
    return label;
}

} // namespace

superpick::superpick(LeagueSession& league, QWidget* parent)
    : TeamPicker(parent)
    , league_(league)
{
    setWindowFlags(frameFlags(Frame::Closable));
    setWindowTitle(QString());
    // Set before the list is measured below: children without a font of their own take the
    // window's, and the names' width depends on it.
    setFont(formFont(8.25));

    label1_ = makeRedLabel(this, QStringLiteral("Label1"),
                           QStringLiteral("Click Last Years Superbowl Winner"));
    label1_->setFont(formFont(10.8));
    setGeometryTwips(label1_, kMargin, kLabelTop, kWidthTwips - 2 * kMargin, kLabelHeight);

    // The list keeps its design width unless the names need more.
    list()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no horizontal scroll bar a wide name would be cut off, so this adds up the widest
    // entry, both frame sides, the vertical scroll bar and 4 spare pixels.
    const double namesWidth = pixelsToTwips(list()->sizeHintForColumn(0) + 2 * list()->frameWidth()
                                            + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    const double listWidth = std::max(kListWidth, namesWidth);
    // The boxes move right with a wider list; at the design width they start at 120 + 972 + 240 =
    // 1332.
    const double boxLeft = kMargin + listWidth + 240;
    setListGeometryTwips(kMargin, kListTop, listWidth, kListHeight);

    const QString captions[2] = {QStringLiteral("Champions"), QStringLiteral("Runner up")};
    const double captionTops[2] = {kListTop + 300, kListTop + 1200};
    for (int i = 0; i < 2; ++i) {
        QLabel* caption = makeRedLabel(this, QStringLiteral("Label%1").arg(i + 2), captions[i]);
        setGeometryTwips(caption, boxLeft, captionTops[i], kBoxWidth, kCaptionHeight);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setAccessibleName(captions[i]);
        // The boxes show the picks; the files are written from the picks themselves.
        box->setReadOnly(true);
        setGeometryTwips(box, boxLeft, captionTops[i] + kCaptionHeight, kBoxWidth, kBoxHeight);
        caption->setBuddy(box);
        boxes_[i] = box;
    }

    placeBelowMain(this, 0);
    setOuterSizeTwips(this, kWidthTwips, kHeightTwips);
    // Never so small that the list or the label is cut off by a taller frame.
    const QSize content(std::max(twipsToPixels(boxLeft + kBoxWidth + kMargin),
                                 label1_->x() + label1_->sizeHint().width()),
                        twipsToPixels(kListTop + kListHeight + kMargin));
    // The height needs 420 + 3120 + 120 = 3660 twips of client area, which leaves 228 of the outer
    // 3888 for the frame.
    setMinimumSize(content);
    resize(std::max(width(), content.width()), std::max(height(), content.height()));

    connect(this, &TeamPicker::teamPicked, this, &superpick::pick);
}

void superpick::pick(const QString& team)
{
    if (picks_ >= 2)
        return; // both finalists are named; further clicks change nothing
    // picks_ is 0 or 1 here, which keeps it inside both two-element arrays.
    boxes_[picks_]->setText(team);
    finalists_[picks_] = team;
    removeTeam(team);
    label1_->setText(QStringLiteral("Now pick the runner up!"));
    // Counted before the files are written, so a failed save does not reopen the picking; the
    // message sends the user back to the reset instead.
    ++picks_;
    if (picks_ == 2)
        markFinalists();
}

void superpick::markFinalists()
{
    const SaveOutcome written =
        league_.saveFinalists(toFileText(finalists_[0]), toFileText(finalists_[1]));
    if (!written.filesSaved())
        Messages::show(toQString(written.files.error().message)
                       + QStringLiteral(" %1 of 2 finalist files were written.\n\n"
                                        "Make sure the team files can be written, then "
                                        "choose \"Reset \" again.")
                             .arg(written.filesWritten));
    // Checked apart from the files, because the history can fail after they were written, and its
    // message says so.
    if (!written.history)
        Messages::show(toQString(
            historyFailureMessage("Last season's finalists were saved", written.history)));
}

} // namespace tolvane
