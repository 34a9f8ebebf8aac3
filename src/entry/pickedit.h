#pragma once

#include "kit/teampicker.h"

namespace tolvane {

class LeagueSession;

// The team picker of "Enter Stats": a click closes it and opens the Enter
// Team Stats window for the picked team.
class pickedit : public TeamPicker {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "pickedit";

    explicit pickedit(LeagueSession& league, QWidget* parent = nullptr);

private:
    void pick(const QString& team);

    LeagueSession& league_;
};

} // namespace tolvane
