#include "kit/windowregistry.h"

#include "kit/placement.h"
#include "kit/window_keys.h"

#include <QHash>
#include <QPointer>

namespace tolvane::WindowRegistry {
namespace {

QHash<QString, QPointer<QWidget>>& windows()
{
    static QHash<QString, QPointer<QWidget>> registered;
    return registered;
}

bool isOpen(const QWidget* window)
{
    return window && window->isVisible();
}

} // namespace

namespace detail {

QWidget* find(const QString& name)
{
    QWidget* window = windows().value(name).data();
    return isOpen(window) ? window : nullptr;
}

QWidget* open(const QString& name, const std::function<QWidget*()>& make)
{
    if (QWidget* window = find(name)) {
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        return window;
    }
    QWidget* window = make();
    if (!window)
        return nullptr; // the window refused to open and has said why
    window->setObjectName(name);
    // A window of its own even when made with a parent, deleted once closed.
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    windows().insert(name, window);
    // Every window answers Enter, Tab and Escape alike, and stands on the
    // screen at its final size.
    WindowKeys::install(window);
    keepOnScreen(window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace detail

void close(const QString& name)
{
    if (QWidget* window = detail::find(name))
        window->close();
}

void closeAll()
{
    const auto registered = windows();
    for (const QPointer<QWidget>& window : registered) {
        if (window)
            window->close();
    }
    windows().clear();
}

} // namespace tolvane::WindowRegistry
