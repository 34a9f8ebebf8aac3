#pragma once

#include "kit/teampicker.h"

namespace tolvane {

class LeagueSession;

// The team picker of "Single team Stats": a pick opens Single Statistics for
// the team (afresh, when one is open) and closes the picker.
class singlepick : public TeamPicker {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "singlepick";

    explicit singlepick(LeagueSession& league, QWidget* parent = nullptr);

    void pick(const QString& team);

    LeagueSession& league_;
};

} // namespace tolvane
