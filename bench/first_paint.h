#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

// Ends the process right after the watched window has been painted once.
// With TOLVANE_PROBE_T0 set to the time the process was started (nanoseconds
// since 1970, as `date +%s%N` gives it), first prints how many microseconds
// passed from then to that first paint.
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            if (const char* started = std::getenv("TOLVANE_PROBE_T0")) {
                const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count();
                std::printf("%lld\n", (now - std::stoll(started)) / 1000);
                std::fflush(stdout);
            }
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};
