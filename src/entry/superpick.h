#pragma once

#include "kit/teampicker.h"

#include <filesystem>

class QLabel;
class QLineEdit;

namespace tolvane {

class LeagueSession;

// The champion picker opened by the new-season reset: the first pick names
// last season's champion, the second the runner-up; after the second pick both
// finalists' files are written with their flag. Later clicks change nothing.
class superpick : public TeamPicker {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "superpick";

    explicit superpick(LeagueSession& league, QWidget* parent = nullptr);

    int picks() const { return picks_; }

private:
    void pick(const QString& team);
    void markFinalists();

    LeagueSession& league_;
    QLabel* label1_;
    QLineEdit* boxes_[2];
    QString finalists_[2];
    int picks_ = 0;
};

} // namespace tolvane
