/*
 * Checks the splash window in two parts: its placement and size right after construction, and the
 * timer that ends it once shown. The expected geometry is worked out from the primary screen and
 * the loaded pictures, so no pixel values are fixed here. The second test finds the timer by
 * object name, shortens it and waits for the finished signal.
 */
#include "app/intro.h"
#include "kit/placement.h"
#include "support/league_fixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

namespace tolvane::testing {
namespace {

class IntroTest : public LeagueFixture {};

TEST_F(IntroTest, CentredAtItsDesignSizeThenFittedAroundItsPicture)
{
    intro splash;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The corner comes from the design size (5400 x 5556 twips)...
    EXPECT_EQ(splash.pos(),
              QPoint(twipsToPixels((pixelsToTwips(screen.width()) - 5400) / 2),
                     twipsToPixels((pixelsToTwips(screen.height()) - 5556) / 2)));
    // ...and the size from the picture: width + 350 twips, design frame + 70.
    auto* picture = splash.findChild<QLabel*>("Picture2");
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->size(), picture->pixmap().size());
    EXPECT_EQ(splash.width(), twipsToPixels(pixelsToTwips(picture->width()) + 350));
    EXPECT_EQ(splash.height(), twipsToPixels(4812 + 70));
    auto* title = splash.findChild<QLabel*>("Picture1");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->pixmap().isNull());
    EXPECT_EQ(title->width(), picture->width());
}

TEST_F(IntroTest, ClosesItselfAfterFiveSecondsAndSaysSo)
{
    // On the heap, because WA_DeleteOnClose makes Qt delete the widget when it closes; a local
    // variable would then be destroyed twice.
    auto* splash = new intro;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    auto* timer = splash->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());

    // Connected before the timer restarts, so the signal cannot be missed.
    QSignalSpy finished(splash, &intro::finished);
    timer->start(1); // the same flow without the five seconds
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_EQ(finished.count(), 1);
}

} // namespace
} // namespace tolvane::testing
