#pragma once

#include "core/game_entry.h"
#include "league/history.h"

#include "kit/fonts.h"
#include "league/team_record.h"
#include "session/to_qstring.h"

#include <QFont>
#include <QList>
#include <QString>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tolvane {

class LeagueSession;

// The ten statistic rows of the entry and correction windows: a row label, the
// left box, and on three rows a red "FOR" label with a right box. Also the
// hidden copies `drush2`, `orush` and `passatt`, which follow every change of
// `Drush1`, `ra` and `text4`, so a copy never lags behind its box (not even
// when DONE is reached by its access key without the box losing the focus).
class StatRows {
public:
    // Builds the rows into `grid` from `firstRow` on: labels in column 0, left
    // boxes in column 1, "FOR" in column 2, right boxes in column 3.
    StatRows(QWidget* window, QGridLayout* grid, int firstRow);

    QLineEdit* box(StatBox which) const { return boxes_[static_cast<size_t>(which)]; }

    // The window's tab order: the widgets `before` in turn, then the thirteen
    // boxes row by row, left box before right box, then `after`.
    void chainTabOrder(const QList<QWidget*>& before, QWidget* after) const;

    // The texts of the thirteen boxes, as the core reads them. The carries
    // and attempts come from the hidden copies, which the totals are taken from.
    StatBoxTexts texts() const;

    // True when any of the boxes holds text.
    bool anyTyped() const;

private:
    std::array<QLineEdit*, kStatBoxCount> boxes_{};
    QLineEdit* drush2_ = nullptr;
    QLineEdit* orush_ = nullptr;
    QLineEdit* passatt_ = nullptr;
};

// A text box of the statistics windows, sized for a few digits.
QLineEdit* makeNumberBox(QWidget* parent, const QString& name, const QString& accessibleName);

// The "&DONE" button of the statistics windows (`SSCommand1`).
QPushButton* makeDoneButton(QWidget* parent);

// The font of the team's name on these windows: "Billboard" 19.8 pt bold (see
// designFont for what stands in where the face is not installed).
QFont teamNameFont();

// The large dark red label that shows the team's name (`sspanel1`).
QLabel* makeTeamNameLabel(QWidget* parent, const QString& team);

// A team whose statistics a window is about to change: its name as the
// roster spells it and its stored record.
struct TeamToChange {
    std::string team;
    TeamRecord record;
};

// Reads the record of the picked team from the league. When the file
// is missing or unreadable, tells the user which file, what is wrong and what
// to do, and returns none: the window then does not open, so nothing can be
// written over a damaged file.
std::optional<TeamToChange> loadTeamToChange(LeagueSession& league, const QString& picked);

// Writes the team's changed record and records the change (`kind`, the
// game's result and the box texts) in the season history. When the boxes gave
// no record (a box failed its check) or the file cannot be written, tells the
// user why and returns false; the window then stays open with everything
// typed. A history that cannot be written is told too, with the saved file
// kept, and the save counts as done.
bool saveChangedRecord(LeagueSession& league, const std::string& team,
                       const Result<TeamRecord>& changed, ChangeKind kind, GameResult result,
                       const StatBoxTexts& boxes);

} // namespace tolvane
