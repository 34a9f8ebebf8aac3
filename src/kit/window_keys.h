#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

namespace tolvane {

// The keys every window of the program answers in the same way, so that the
// whole program works without a mouse:
//   - Enter (Return or the keypad's Enter) presses the focused push button;
//     in a box where Enter means nothing else (a text box, an option button)
//     it presses the window's main button (DONE, Done), when it has one;
//   - Tab leaves a table for the next control (the arrow keys move inside it);
//   - Escape closes the window; a window holding typing that is not saved yet
//     asks first.
// The window registry gives these keys to every window it opens; the main
// window, which ends the program, has none of them.
namespace WindowKeys {

// Gives the window these keys (the registry does this for each window).
void install(QWidget* window);

// True when the window has been given these keys.
bool isInstalled(const QWidget* window);

// The window's main button, pressed by Enter in a box.
void setMainButton(QWidget* window, QAbstractButton* button);

// Asked before Escape closes the window: true while the window holds typing
// that has not been saved.
void setUnsavedTyping(QWidget* window, std::function<bool()> hasUnsavedTyping);

// What Escape does: closes the window, first asking whether to throw away
// unsaved typing. Returns true when the window was closed.
bool closeByEscape(QWidget* window);

} // namespace WindowKeys
} // namespace tolvane
