#pragma once

#include <Qt>
#include <QtGui/QColor>

class QWidget;

namespace tolvane {

// The look every window shares: its kind of frame, the colours of its texts
// and its background. A change of look is an edit here (fonts: kit/fonts.h).

// The frames of the windows, by what the frame offers. "Fixed" frames cannot
// be resized; frames without a close box close only through the window's
// own controls.
enum class Frame {
    Standard,               // the desktop's usual frame: Edit Team Stats
    SystemFixedClosable,    // usual caption and close box, fixed: About
    SystemFixedMinimizable, // usual caption, minimise and close, fixed: the main window
    Minimizable,            // caption, system menu, minimise and close: Enter Team Stats
    FixedMinimizable,       // the same, fixed: the tables and statistics windows
    FixedClosable,          // caption, system menu and close, fixed: Single Team Prediction
    Closable,               // caption and close box: the correction and champion pickers
    CaptionOnly,            // caption alone: Team Predictions
    FixedCaptionOnly,       // caption alone, fixed: Weekly Match and its picker
    ToolClosable,           // a tool window with caption and close box: the entry picker
    FixedToolClosable,      // the same, fixed: the statistics picker
    FixedToolCaptionOnly,   // a tool window with caption alone, fixed: the wait window
};

// The window flags of a frame, for the widget's constructor or setWindowFlags.
Qt::WindowFlags frameFlags(Frame frame);

// Widens a window of fixed size that is too narrow for its caption beside
// the icon and buttons a window manager puts on the title bar, so that the
// caption shows whole; its controls keep their places.
void fitCaption(QWidget* window);

// The colours of texts on the windows.
enum class TextColour {
    Red,     // scores, "VS", "FOR", notes and warnings
    DarkRed, // the team's name on the statistics forms
    Black,   // text on a grey window
};

QColor colourOf(TextColour colour);

// Colours a label's (or a window's) text.
void setTextColour(QWidget* widget, TextColour colour);

// Colours the text typed into a box.
void setTypedTextColour(QWidget* box, TextColour colour);

// A light grey window background (black text unless `withBlackText` is false).
void setGreyBackground(QWidget* window, bool withBlackText = true);

} // namespace tolvane
