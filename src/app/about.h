#pragma once

#include <QWidget>

namespace tolvane {

// The About box: the program's title and version, credits and contact lines.
class About : public QWidget {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "About";

    explicit About(QWidget* parent = nullptr);
};

} // namespace tolvane
