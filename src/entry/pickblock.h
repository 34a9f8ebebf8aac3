#pragma once

#include "kit/teampicker.h"

namespace tolvane {

class LeagueSession;

// The team picker of "Edit Team Stats": a click closes it and opens the Edit
// Team Stats window for the picked team.
class pickblock : public TeamPicker {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "pickblock";

    explicit pickblock(LeagueSession& league, QWidget* parent = nullptr);

private:
    void pick(const QString& team);

    LeagueSession& league_;
};

} // namespace tolvane
