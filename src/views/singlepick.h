#pragma once

#include "kit/teampicker.h"

namespace tolvane {

// The team picker of "Single team Stats": a pick opens Single Statistics for
// the team (afresh, when one is open) and closes the picker.
class singlepick : public TeamPicker {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "singlepick";

    explicit singlepick(QWidget* parent = nullptr);

    void pick(const QString& team);
};

} // namespace tolvane
