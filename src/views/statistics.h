#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace tolvane {

class LeagueSession;

// "Statistics": the standings of one division at a time, five teams ranked by
// winning percentage. Six buttons along the top switch the division; every
// switch reads the five team files afresh.
class Statistics : public QWidget {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "Statistics";

    explicit Statistics(LeagueSession& league, QWidget* parent = nullptr);

    // Reads the division's five team files and writes all 35 labels.
    // `number` is 1 (NFC EAST) to 6 (AFC WEST).
    void showDivision(int number);

    // The division shown, 1 to 6.
    int division() const { return division_; }

    // The label `sspanel<n>`, n from 1 to 35.
    QLabel* panel(int n) const { return panels_.at(static_cast<size_t>(n - 1)); }

private:
    LeagueSession& league_;
    void setPanel(int n, const QString& text);
    // Writes the labels of the division shown; `tell` names unreadable files.
    void fill(bool tell);
    // After a save of team files: the division shown again, when one of them
    // plays in it.
    void follow(const QStringList& teams);

    int division_ = 1;
    std::array<QLabel*, 35> panels_{};
};

} // namespace tolvane
