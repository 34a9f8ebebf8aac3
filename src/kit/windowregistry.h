#pragma once

#include <QString>
#include <QWidget>
#include <concepts>
#include <functional>
#include <type_traits>

namespace tolvane {

// Keeps every window at most once. A window class that the registry opens
// names itself once, in its own class:
//
//     class pickedit : public TeamPicker {
//         Q_OBJECT
//     public:
//         static constexpr auto kWindowName = "pickedit"; // also its objectName
//         ...
//     };
//
// and is then opened and found by its type alone:
//
//     WindowRegistry::open<pickedit>();                                  // new pickedit
//     WindowRegistry::open<editteam>([&] { return editteam::make(team); });
//     if (auto* window = WindowRegistry::find<singlematch>()) ...
//     WindowRegistry::openOrRenew<Tada>([](Tada& open) { open.predictWeek(); });
//     WindowRegistry::close(singlelist::kWindowName);
//
// A class without Q_OBJECT or without a name does not compile, and find
// returns nullptr rather than a window of another class under the same name.
namespace WindowRegistry {

// A class with its own Q_OBJECT declares its own qt_metacall.
template <class Window>
concept HasOwnMetaObject =
    std::is_same_v<decltype(&Window::qt_metacall), int (Window::*)(QMetaObject::Call, int, void**)>;

// A class that names its window (kWindowName).
template <class Window>
concept HasWindowName = std::convertible_to<decltype(Window::kWindowName), const char*>;

// A widget class the registry can open: Q_OBJECT and a window name.
template <class Window>
concept Registered =
    std::derived_from<Window, QWidget> && HasOwnMetaObject<Window> && HasWindowName<Window>;

namespace detail {
QWidget* find(const QString& name);
QWidget* open(const QString& name, const std::function<QWidget*()>& make);
} // namespace detail

// The open window of this class, or nullptr. A window that has been closed
// counts as gone even before Qt has deleted it.
template <Registered Window>
Window* find()
{
    return qobject_cast<Window*>(detail::find(QString::fromLatin1(Window::kWindowName)));
}

// Brings the open window of this class to the front; when none is open, makes
// one with `make` (which may return nullptr when the window cannot open, after
// saying why), registers it under its window name, which also becomes its
// objectName, makes it a window of its own (Qt::Window) and shows it. The window loads (places
// itself, reads its files) in its constructor, so an open window is never loaded twice. Windows are
// deleted when they are closed. Returns nullptr when no window opened, or
// when a window of another class is open under the same name.
template <Registered Window>
Window* open(const std::function<Window*()>& make)
{
    return qobject_cast<Window*>(detail::open(QString::fromLatin1(Window::kWindowName),
                                              [&make]() -> QWidget* { return make(); }));
}

// The same for a window made by its default constructor.
template <Registered Window>
Window* open()
{
    return open<Window>([] { return new Window; });
}

// Shows something new in the open window of this class (`renew`: the week
// read again, another team) and brings it to the front; when none is open,
// opens one as open() does, which shows it from the start.
template <Registered Window>
Window* openOrRenew(
    const std::function<void(Window&)>& renew,
    const std::function<Window*()>& make = [] { return new Window; })
{
    if (Window* window = find<Window>())
        renew(*window);
    return open<Window>(make);
}

// Closes the open window of that name (a class's kWindowName), if any.
void close(const QString& name);

// Closes every registered window (used at exit and between tests).
void closeAll();

} // namespace WindowRegistry
} // namespace tolvane
