#include "kit/placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

QPointer<QWidget> theMainWindow;

// The frame a window gets from the window manager. Before a window is shown
// its own frame is not known yet, so the main window's frame stands in for it.
QMargins frameMargins(const QWidget* window)
{
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const QWidget* measured = window->isVisible() ? window : theMainWindow.data();
    if (!measured || !measured->isVisible())
        return {};
    const QRect outer = measured->frameGeometry();
    const QRect inner = measured->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

double pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

double mainWindowLeftTwips(double screenWidthTwips, double windowWidthTwips)
{
    return (screenWidthTwips - windowWidthTwips) / 2;
}

double mainWindowTopTwips(double screenHeightTwips, double windowHeightTwips)
{
    return (screenHeightTwips - windowHeightTwips) / 150;
}

void setMainWindow(QWidget* window)
{
    theMainWindow = window;
}

QWidget* mainWindow()
{
    return theMainWindow.data();
}

double windowTopTwips(const QWidget* window)
{
    return pixelsToTwips(window->frameGeometry().top());
}

double windowLeftTwips(const QWidget* window)
{
    return pixelsToTwips(window->frameGeometry().left());
}

void moveWindowTwips(QWidget* window, double leftTwips, double topTwips)
{
    // For a top-level window, move() sets the position of its outer frame.
    window->move(twipsToPixels(leftTwips), twipsToPixels(topTwips));
}

void setClientSizeTwips(QWidget* window, double widthTwips, double heightTwips)
{
    window->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

void setOuterSizeTwips(QWidget* window, double widthTwips, double heightTwips)
{
    const QMargins frame = frameMargins(window);
    // Never smaller than the window's layout needs: a layout that grows the
    // window as it is shown would resize it before its frame is known, and the
    // window would then stand with its client area, not its frame, at the
    // position it was given.
    const QSize outer(twipsToPixels(widthTwips) - frame.left() - frame.right(),
                      twipsToPixels(heightTwips) - frame.top() - frame.bottom());
    window->resize(outer.expandedTo(window->minimumSizeHint()));
}

double outerHeightTwips(const QWidget* window)
{
    const QMargins frame = frameMargins(window);
    return pixelsToTwips(window->height() + frame.top() + frame.bottom());
}

void setGeometryTwips(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}

void placeBelowMain(QWidget* window, double leftOffsetTwips)
{
    const QWidget* main = mainWindow();
    const double top = main ? windowTopTwips(main) : 0;
    const double left = main ? windowLeftTwips(main) : 0;
    moveWindowTwips(window, left + leftOffsetTwips, top + kBelowMainTwips);
    keepOnScreen(window);
}

void placeBelowMainAtLeft(QWidget* window, double designLeftTwips)
{
    const QWidget* main = mainWindow();
    const double top = main ? windowTopTwips(main) : 0;
    moveWindowTwips(window, designLeftTwips, top + kBelowMainTwips);
    keepOnScreen(window);
}

QRect availableScreenArea(const QWidget* window)
{
    const QWidget* main = mainWindow();
    const QScreen* screen = main && main != window ? main->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize availableClientSize(const QWidget* window)
{
    const QRect area = availableScreenArea(window);
    if (area.isEmpty())
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QMargins frame = frameMargins(window);
    return {area.width() - frame.left() - frame.right(),
            area.height() - frame.top() - frame.bottom()};
}

void keepOnScreen(QWidget* window)
{
    const QRect area = availableScreenArea(window);
    if (area.isEmpty())
        return;
    const QMargins frame = frameMargins(window);
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();

    // A window the user may resize is made to fit (its layout permitting).
    if (window->minimumSize() != window->maximumSize()) {
        const QSize fitting(std::min(window->width(), area.width() - frameWidth),
                            std::min(window->height(), area.height() - frameHeight));
        if (fitting != window->size())
            window->resize(fitting.expandedTo(window->minimumSize()));
    }

    // For a top-level window, pos() is the position of its outer frame.
    const QPoint at = window->pos();
    const int outerWidth = window->width() + frameWidth;
    const int outerHeight = window->height() + frameHeight;
    const int left = std::max(std::min(at.x(), area.right() + 1 - outerWidth), area.left());
    const int top = std::max(std::min(at.y(), area.bottom() + 1 - outerHeight), area.top());
    if (QPoint(left, top) != at)
        window->move(left, top);
}

} // namespace tolvane
