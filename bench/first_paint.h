#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// Set on the application (it sees every widget's events before the widget
// does), waits for the first window to be painted. Right after that paint
// (on the next turn of the event loop, once the window is on the screen) it
// prints one line: the microseconds from TOLVANE_PROBE_T0 (the time the
// process was started, in nanoseconds since 1970 as `date +%s%N` gives it;
// 0 when unset) to the paint, and the process's peak resident memory so far
// in kB. It then ends the event loop, at once or, for a probe that waits for
// more of the start, once startDone() has been called too, printing a second
// line as it does: the peak resident memory until then (the process's end,
// which also takes memory, comes after). With TOLVANE_PROBE_SMAPS set to a
// file name, copies the process's memory map (/proc/self/smaps) there too.
class FirstPaintProbe : public QObject {
public:
    enum class End { AtFirstPaint, AfterStartDone };

    explicit FirstPaintProbe(End end)
        : waiting_(end == End::AfterStartDone)
    {
    }

    void startDone()
    {
        waiting_ = false;
        if (painted_)
            finish();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
            const char* started = std::getenv("TOLVANE_PROBE_T0");
            paintMicroseconds_ = started ? (now - std::stoll(started)) / 1000 : 0;
            QTimer::singleShot(0, this, [this] {
                painted();
                std::printf("%lld %ld\n", paintMicroseconds_, peakKilobytes());
                std::fflush(stdout);
                painted_ = true;
                if (!waiting_)
                    finish();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Does nothing: marks the moment the first window is on the screen, for
    // `valgrind --tool=callgrind --dump-before='*FirstPaintProbe::painted*'`
    // (see compare_startup --instructions).
    [[gnu::noinline]] static void painted() { asm volatile(""); }

    static long peakKilobytes()
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmHWM:", 0) == 0)
                return std::stol(line.substr(6));
        }
        return 0;
    }

    static void finish()
    {
        std::printf("%ld\n", peakKilobytes());
        std::fflush(stdout);
        if (const char* to = std::getenv("TOLVANE_PROBE_SMAPS")) {
            std::ifstream from("/proc/self/smaps");
            std::ofstream(to) << from.rdbuf();
        }
        QCoreApplication::quit();
    }

    bool waiting_;
    bool seen_ = false;
    bool painted_ = false;
    long long paintMicroseconds_ = 0;
};
