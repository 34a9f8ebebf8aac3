#pragma once

#include "entry/game_entry.h"

#include "league/team_record.h"
#include "shell/to_qstring.h"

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
class QWidget;

namespace tolvane {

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

    // The thirteen boxes in tab order: row by row, left box before right box.
    QList<QLineEdit*> tabOrder() const;

    // The texts of the thirteen boxes, as the core reads them. The carries
    // and attempts come from the hidden copies, which the totals are taken from.
    StatBoxTexts texts() const;

private:
    std::array<QLineEdit*, kStatBoxCount> boxes_{};
    QLineEdit* drush2_ = nullptr;
    QLineEdit* orush_ = nullptr;
    QLineEdit* passatt_ = nullptr;
};

// A text box of the statistics windows, sized for a few digits.
QLineEdit* makeNumberBox(QWidget* parent, const QString& name, const QString& accessibleName);

// The fonts of these windows. The named faces are those the windows were
// designed with; where they are not installed a plain sans-serif face stands in.
QFont formFont(double pointSize, bool bold = false);   // "MS Sans Serif"
QFont teamNameFont();                                  // "Billboard" 19.8 pt bold

// The large dark red label that shows the team's name (`sspanel1`).
QLabel* makeTeamNameLabel(QWidget* parent, const QString& team);

// Reads the record of a team whose statistics a window is about to change.
// When the file is missing or unreadable, tells the user which file, what is
// wrong and what to do, and returns none: the window then does not open, so
// nothing can be written over a damaged file.
std::optional<TeamRecord> readRecordToChange(const std::filesystem::path& folder,
                                             const std::string& team);

} // namespace tolvane
