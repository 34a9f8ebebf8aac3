#pragma once

#include <QWidget>

class QLineEdit;

namespace tolvane {

// Team Predictions: every game of the stored week on one row, home name and
// score, visitor name and score; games 1 to 8 on the left, 9 to 15 on the
// right.
class Tada : public QWidget {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "Tada";

    static constexpr int kBoxes = 30;

    explicit Tada(QWidget* parent = nullptr);

    // Opens the window for the stored week; an open window is emptied and
    // filled again, so it always shows the week that was stored last.
    static void showWeek();

    // Empties every box, then reads the week's games and predicts each game.
    void predictWeek();

private:
    void clearBoxes();
    void tell(const QString& text);

    QLineEdit* names_[kBoxes] = {};  // Text1(0) to Text1(29)
    QLineEdit* scores_[kBoxes] = {}; // Text2(0) to Text2(29)
};

} // namespace tolvane
