#pragma once

#include "core/chance_model.h"
#include "core/matchup_scoring.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvane {

class LeagueSession;

// Team Predictions: every game of the stored week on one row, home name and
// score, visitor name and score; games 1 to 8 on the left, 9 to 15 on the
// right. Below them a line gives each home team's chance to win. "Why?" (or
// a double click on a game's box) explains the prediction of the game whose
// box was used last.
class Tada : public QWidget {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "Tada";

    static constexpr int kBoxes = 30;

    explicit Tada(LeagueSession& league, QWidget* parent = nullptr);

    // Opens the window for the stored week; an open window is emptied and
    // filled again, so it always shows the week that was stored last.
    static void showWeek(LeagueSession& league);

    // Empties every box, then reads the week's games and predicts each game.
    void predictWeek();

    // Opens the explanation of game 1 to 15; a game without a prediction
    // says so instead.
    void showWhy(int game);

    // The game (1 to 15) that "Why?" explains: the one whose box had the
    // focus last, game 1 at first.
    int currentGame() const { return currentGame_; }

    // The line of win chances under the games ("" when no game is predicted).
    QString chances() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearBoxes();
    void showNotes(const QString& chances, const QStringList& kept);
    void tell(const QString& text);
    int gameOfBox(const QObject* box) const;

    LeagueSession& league_;
    QLineEdit* names_[kBoxes] = {};  // Text1(0) to Text1(29)
    QLineEdit* scores_[kBoxes] = {}; // Text2(0) to Text2(29)
    QPushButton* why_ = nullptr;
    QLabel* chances_ = nullptr; // under the games: each home team's chance to win
    QLabel* kept_ = nullptr;    // below that: what the record kept instead
    std::array<std::optional<MatchupBreakdown>, kWeeklyGames> explained_;
    std::array<std::optional<ChanceBreakdown>, kWeeklyGames> chanceOf_;
    int currentGame_ = 1;
};

} // namespace tolvane
