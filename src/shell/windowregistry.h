#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace tolvane {

// Keeps every window at most once, by its window name (its objectName).
namespace WindowRegistry {

// The open window of that name, or nullptr. A window that has been closed
// counts as gone even before Qt has deleted it.
QWidget* find(const QString& name);

// Brings the open window of that name to the front; when none is open, makes
// one with `make` (which may return nullptr when the window cannot open),
// registers it under its objectName and shows it. The window
// loads (places itself, reads its files) in its constructor, so an open
// window is never loaded twice. Windows are deleted when they are closed.
QWidget* open(const QString& name, const std::function<QWidget*()>& make);

template <class Window>
Window* open(const QString& name, const std::function<Window*()>& make)
{
    return static_cast<Window*>(open(name, std::function<QWidget*()>(make)));
}

template <class Window>
Window* find(const QString& name)
{
    return static_cast<Window*>(find(name));
}

// Closes the open window of that name, if any.
void close(const QString& name);

// Closes every registered window (used at exit and between tests).
void closeAll();

} // namespace WindowRegistry
} // namespace tolvane
