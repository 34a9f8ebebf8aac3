#pragma once

#include "core/chance_model.h"
#include "core/matchup_scoring.h"

#include <optional>

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tolvane {

// Why a game got its predicted score: a table of every step of the scoring
// in the order it is applied (category, the home team's and the visitor's
// value, the points each side earns), then the totals, the halving, the
// home team's tie-break when there was one, and the predicted score; below
// it, how the home team's chance to win is made from the two records.
class MatchupWhy : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "MatchupWhy"; // also its objectName

    explicit MatchupWhy(QWidget* parent = nullptr);

    // Shows the explanation of a game, opening the window or filling the
    // open one again.
    static MatchupWhy* showGame(const QString& home, const QString& visitor,
                                const MatchupBreakdown& breakdown,
                                const std::optional<ChanceBreakdown>& chance = std::nullopt);

    void setGame(const QString& home, const QString& visitor, const MatchupBreakdown& breakdown,
                 const std::optional<ChanceBreakdown>& chance = std::nullopt);

    QTableWidget* table() const { return table_; }
    QString heading() const;
    // The explanation of the win chance ("" when none was given).
    QString chance() const;

private:
    void fitTable();

    QLabel* heading_;
    QTableWidget* table_;
    QLabel* chance_;
    QPushButton* close_;
};

} // namespace tolvane
