#pragma once

#include <QWidget>

namespace tolvane {

// The About box: the program's title and version, credits and contact lines.
class About : public QWidget {
    Q_OBJECT

public:
    explicit About(QWidget* parent = nullptr);
};

} // namespace tolvane
