#pragma once

#include "kit/teampicker.h"

namespace tolvane {

// The picker beside the Weekly Match window: each pick fills the next name
// box, Text1(1) first, and leaves the list.
class matchall : public TeamPicker {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "matchall";

    explicit matchall(QWidget* parent = nullptr);

    // The index of the box that the next pick fills (1 to 30; 31 when full).
    int nextBox() const { return nextBox_; }

    // After the boxes were filled otherwise (from a file): the teams in
    // `placed` leave the list, and the next pick fills the box after them.
    void followFilledBoxes(const QStringList& placed);

private:
    void pick(const QString& name);

    int nextBox_ = 1;
};

} // namespace tolvane
