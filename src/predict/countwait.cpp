/*
 * Runs a two-stage wait and then hands over to the predictions window. One timer covers the
 * initial pause; its timeout starts a clock and a second, fast timer whose ticks move the bar. The
 * bar follows elapsed time rather than the number of ticks, so late ticks are caught up instead of
 * lengthening the wait. Closing the window before the end stops both timers, and with them the
 * hand-over.
 */
#include "predict/countwait.h"

#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/placement.h"
#include "predict/Tada.h"
#include "predict/boxes.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace tolvane {
namespace {

constexpr double kClientWidth = 3264;
constexpr double kClientHeight = 1104;
constexpr double kDesignLeft = 3600;
constexpr int kMostPasses = 101;
constexpr int kLastValue = 99;
constexpr int kSweepStepMilliseconds = 5;

} // namespace

countwait::countwait(LeagueSession& league, QWidget* parent)
    : QWidget(parent, frameFlags(Frame::FixedToolCaptionOnly))
    , league_(league)
    , timer_(new QTimer(this))
    , sweep_(new QTimer(this))
{
    setWindowTitle(QString());

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setGeometryTwips(frame, 0, 0, kClientWidth, kClientHeight);

    auto* label = new QLabel(QStringLiteral("Wait one Please................."), frame);
    label->setObjectName(QStringLiteral("Label1"));
    const QFont font = designFont(QStringLiteral("Algerian"), 13.2);
    // Sized to its text, and the text fits inside the frame.
    label->setFont(fittingFont(font, {label->text()}, twipsToPixels(kClientWidth - 2 * 120)));
    setTextColour(label, TextColour::Red);
    label->adjustSize();
    label->move(twipsToPixels(120), twipsToPixels(240));

    bar_ = new QProgressBar(frame);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setAccessibleName(tr("Progress"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    setGeometryTwips(bar_, 120, 720, 3012, 252);

    setClientSizeTwips(this, kClientWidth, kClientHeight);
    setFixedSize(size());
    placeBelowMainAtLeft(this, kDesignLeft);

    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(kWaitMilliseconds);
    connect(timer_, &QTimer::timeout, this, &countwait::startSweep);
    timer_->start();

    // The sweep is spread over a few hundred milliseconds so that the user
    // sees the bar fill; every value from 1 to 99 is still shown in turn.
    sweep_->setObjectName(QStringLiteral("Sweep"));
    sweep_->setInterval(kSweepStepMilliseconds);
    connect(sweep_, &QTimer::timeout, this, &countwait::sweepStep);
}

void countwait::startSweep()
{
    // A QTimer repeats unless told otherwise; left running, it could restart the passes of a sweep
    // that is still under way.
    timer_->stop();
    passes_ = 0;
    sweepClock_.start();
    sweep_->start();
}

void countwait::sweepStep()
{
    // The passes that are due by now: all 101 after kSweepMilliseconds.
    const qint64 due = sweepClock_.elapsed() * kMostPasses / kSweepMilliseconds;
    while (passes_ < due) {
        ++passes_;
        // Pass n shows value n, so passes 1 to 99 move the bar and pass 100, due after about 298
        // ms, finds it at 99 and finishes. A tick at 150 ms has 150 * 101 / 300 = 50 passes due.
        if (bar_->value() == kLastValue || passes_ > kMostPasses) {
            sweep_->stop();
            Tada::showWeek(league_);
            close();
            // Passes may still be due here; looping on would find the bar at 99 again and open the
            // predictions twice.
            return;
        }
        bar_->setValue(passes_);
    }
}

void countwait::closeEvent(QCloseEvent* event)
{
    timer_->stop();
    sweep_->stop();
    QWidget::closeEvent(event);
}

} // namespace tolvane
