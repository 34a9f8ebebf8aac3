#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

namespace tolvane {

// The keys every window of the program answers in the same way, so that the
// whole program works without a mouse:
//   - Enter (Return or the keypad's Enter) presses the focused push button;
//     in a box where Enter means nothing else (a number box, an option
//     button) it presses the window's main button (DONE, Done), when it has
//     one; in a box where Enter confirms what was typed (a team's name) it
//     moves on to the next box and never saves;
//   - Ctrl+Enter presses the window's main button from any box;
//   - Tab leaves a table for the next control (the arrow keys move inside it);
//   - F6 moves between a window and its partner (a team picker and the
//     window it fills), to the control that had the focus there last;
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

// Enter in this box (a team-name box) confirms what was typed and moves the
// focus to the next box; it never presses the main button.
void setEnterMovesOn(QWidget* box);

// Asked before the keys (Enter in a box, Ctrl+Enter) press the main button
// of a window whose save replaces more than what was typed; false keeps the
// window as it is. A click on the button itself is not asked about.
void setKeyboardSaveCheck(QWidget* window, std::function<bool()> confirmSave);

// Escape in `window` (a picker that goes with the window it fills) closes
// `owner` instead, which asks about its unsaved typing and closes the picker.
void setEscapeCloses(QWidget* window, QWidget* owner);

// F6 in `window` moves to `partner` (see focusWindow, Landing::Kept).
void setPartner(QWidget* window, QWidget* partner);

// Where the focus lands in a window reached from another one.
enum class Landing {
    First, // its first control, as Tab reaches it
    Last,  // its last control, as Shift+Tab reaches it
    Kept,  // the control that had the focus there last (else the first)
};

// Brings `window` to the front, active, with the focus on the control
// `landing` names.
void focusWindow(QWidget* window, Landing landing);
// The same once the event being delivered has been handled: activating
// another window while a window's key is delivered does not take.
void focusWindowSoon(QWidget* window, Landing landing);

// Asked before Escape closes the window: true while the window holds typing
// that has not been saved.
void setUnsavedTyping(QWidget* window, std::function<bool()> hasUnsavedTyping);

// What Escape does: closes the window, first asking whether to throw away
// unsaved typing. Returns true when the window was closed.
bool closeByEscape(QWidget* window);

} // namespace WindowKeys
} // namespace tolvane
