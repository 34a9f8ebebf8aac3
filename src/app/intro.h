#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace tolvane {

// The splash window shown at start. After 5000 ms it closes itself and emits
// finished, upon which the main window is shown.
class intro : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShowMilliseconds = 5000;

    explicit intro(QWidget* parent = nullptr);

signals:
    void finished();

private:
    void timeUp();

    QFrame* frame_;
    QLabel* picture1_;
    QLabel* picture2_;
};

} // namespace tolvane
