#pragma once

#include <QWidget>

#include <QElapsedTimer>

class QProgressBar;
class QTimer;

namespace tolvane {

class LeagueSession;

// The short wait between storing the week and showing its predictions: 700 ms
// after it opens, its bar sweeps from 1 to 99, then it opens Team Predictions
// (or fills an open one again) and closes itself.
class countwait : public QWidget {
    Q_OBJECT

public:
    // Its name in the window registry and its objectName.
    static constexpr auto kWindowName = "countwait";

    static constexpr int kWaitMilliseconds = 700;
    static constexpr int kSweepMilliseconds = 300;

    explicit countwait(LeagueSession& league, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void startSweep();
    void sweepStep();

    LeagueSession& league_;
    QProgressBar* bar_;
    QTimer* timer_;
    QTimer* sweep_;
    QElapsedTimer sweepClock_;
    int passes_ = 0;
};

} // namespace tolvane
