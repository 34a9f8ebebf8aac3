#pragma once

class QRect;
class QSize;
class QWidget;

namespace tolvane {

// Window geometry is given in twips: 1440 to the inch, 15 to a pixel.
inline constexpr double kTwipsPerPixel = 15.0;

int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

// Where the main window goes: centred across, close to the top of the screen.
double mainWindowLeftTwips(double screenWidthTwips, double windowWidthTwips);
double mainWindowTopTwips(double screenHeightTwips, double windowHeightTwips);

// Offsets of the placement rule, all relative to the main window's Top/Left.
inline constexpr double kBelowMainTwips = 1300;         // every placed window
inline constexpr double kFormLeftOffsetTwips = 1344;    // entry, correction, predictions
inline constexpr double kCompareLeftOffsetTwips = 4764; // the comparison window

// The main window that other windows place themselves against; nullptr means
// a main window at the screen's top-left corner (as in window tests).
void setMainWindow(QWidget* mainWindow);
QWidget* mainWindow();

// A window's outer position (frame included), in twips.
double windowTopTwips(const QWidget* window);
double windowLeftTwips(const QWidget* window);
void moveWindowTwips(QWidget* window, double leftTwips, double topTwips);

// Sizes: the client area, or the outer size with the window frame included.
void setClientSizeTwips(QWidget* window, double widthTwips, double heightTwips);
void setOuterSizeTwips(QWidget* window, double widthTwips, double heightTwips);
double outerHeightTwips(const QWidget* window);

// A child widget's position and size within its parent's client area.
void setGeometryTwips(QWidget* widget, double left, double top, double width, double height);

// The placement rule: Top = main Top + 1300; Left = main Left + offset.
void placeBelowMain(QWidget* window, double leftOffsetTwips = 0);

// Top = main Top + 1300; Left stays at the window's own design position.
void placeBelowMainAtLeft(QWidget* window, double designLeftTwips);

// Keeps the window's whole frame, title bar and buttons included, on the
// available area of the screen (the main window's screen; the desktop's
// panels left out). A window that can be resized and is larger than that area
// is made smaller to fit; a window of fixed size keeps its size. Then the
// window is moved as little as it takes to stand inside the area, its top-left
// corner first when it is larger than the area, so that its title bar is
// always within reach. A window already inside the area stays where it is.
// Both placement rules above end with it; the window registry applies it
// again once a window is built, and windows that grow call it after growing.
void keepOnScreen(QWidget* window);

// The available area keepOnScreen keeps windows in, in pixels.
QRect availableScreenArea(const QWidget* window);

// The largest client area the window can have with its frame inside that
// area (unbounded when the screen is not known). A window of fixed size
// whose design is larger takes this size and lets its table scroll.
QSize availableClientSize(const QWidget* window);

} // namespace tolvane
