#pragma once

#include "kit/teampicker.h"

namespace tolvane {

class LeagueSession;

// The picker beside the Single Team Prediction window: the first pick is the
// home team, the second the visitor. It stays open until a prediction closes
// it or the user does, keeping its shortened list and its pick count, also
// when the prediction window is closed and opened again meanwhile.
class singlelist : public TeamPicker {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "singlelist";

    explicit singlelist(LeagueSession& league, QWidget* parent = nullptr);

    // How many names have been picked into the prediction window.
    int pickCount() const { return picks_; }

private:
    void pick(const QString& name);

    LeagueSession& league_;
    int picks_ = 0;
};

} // namespace tolvane
