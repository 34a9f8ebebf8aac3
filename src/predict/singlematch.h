#pragma once

#include "core/chance_model.h"
#include "core/matchup_scoring.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVariantAnimation;

namespace tolvane {

class LeagueSession;

// Single Team Prediction: two name boxes, home team first. Two seconds after
// the visitor's box holds a name, the window reads both teams' records,
// shows the predicted scores and unrolls downwards to uncover them. "Why?"
// between the scores (or a double click on a score) explains them. Scores on
// show follow a saved change of either team's record.
class singlematch : public QWidget {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "singlematch";

    static constexpr int kNameBoxes = 2;
    static constexpr int kWaitMilliseconds = 2000;
    static constexpr double kRolledUpHeightTwips = 1045;
    static constexpr double kUnrolledHeightTwips = 1744;

    explicit singlematch(LeagueSession& league, QWidget* parent = nullptr);

    // Puts a picked name into name box 0 (home) or 1 (visitor).
    void setName(int box, const QString& name);

    // How long the window waits after the last change of a name before it
    // predicts (kWaitMilliseconds unless a test shortens it).
    void setWaitInterval(int milliseconds);

    // Reads both records and shows the scores (what Timer1 runs).
    void predict();

    // A saved change of these teams' records (roster names): scores shown
    // for one of them are worked out again, in place; the window keeps its
    // size and the picker stays as it is.
    void followTeams(const QStringList& teams);

    // Opens the explanation of the scores shown; nothing when none are.
    void showWhy();

    // The line of win chances shown with the scores ("" when none are).
    QString chance() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameChanged();
    void showScores();
    void unroll();
    void setOuterHeightTwips(double heightTwips);
    void showProblems(const QStringList& problems);

    LeagueSession& league_;
    QLineEdit* names_[kNameBoxes] = {};
    QLineEdit* homeScore_;
    QLineEdit* visitorScore_;
    QLabel* note_;
    QLabel* chance_; // between the names and the scores: each side's chance to win
    QPushButton* why_;
    std::optional<MatchupBreakdown> explained_;
    std::optional<ChanceBreakdown> explainedChance_;
    QString explainedNames_[kNameBoxes];
    QTimer* timer_;
    QVariantAnimation* unrolling_;
};

} // namespace tolvane
