#include "kit/window_keys.h"

#include "kit/messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>

#include <utility>

namespace tolvane::WindowKeys {
namespace {

const char* const kSettingsName = "windowKeys";

// What a window says about its keys; a child of the window.
class Settings final : public QObject {
public:
    explicit Settings(QWidget* window)
        : QObject(window)
    {
        setObjectName(QString::fromLatin1(kSettingsName));
    }

    bool installed = false;
    QPointer<QAbstractButton> mainButton;
    std::function<bool()> hasUnsavedTyping;
};

Settings* settingsOf(const QWidget* window, bool make)
{
    if (!window)
        return nullptr;
    auto* found = window->findChild<Settings*>(QString::fromLatin1(kSettingsName),
                                               Qt::FindDirectChildrenOnly);
    if (!found && make)
        found = new Settings(const_cast<QWidget*>(window));
    return found;
}

bool isEnter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && modifiers == Qt::NoModifier;
}

// A box in which Enter has no meaning of its own.
bool isPlainBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QCheckBox*>(widget);
}

bool press(QAbstractButton* button)
{
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

// Watches the key presses of every window that has these keys. One filter on
// the application sees a key before the focused control does, whichever
// control that is, also controls added to a window later.
class KeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        Settings* settings = settingsOf(window, false);
        if (!settings || !settings->installed)
            return false;
        // A key the focused control left unused travels on to its parents;
        // it is looked at once, where it started.
        if (widget != window->focusWidget() && widget != window)
            return false;
        // A menu bar opened from the keyboard takes Escape and Enter itself.
        if (qobject_cast<QMenuBar*>(widget))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            closeByEscape(window);
            return true;
        }
        if (!isEnter(key))
            return false;
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !isPlainBox(button))
            return press(button);
        if (isPlainBox(widget))
            return press(settings->mainButton);
        return false;
    }
};

void ensureKeyFilter()
{
    static QPointer<KeyFilter> filter;
    if (filter || !qApp)
        return;
    filter = new KeyFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace

void install(QWidget* window)
{
    Settings* settings = settingsOf(window, true);
    if (!settings)
        return;
    settings->installed = true;
    // Tab moves on from a table; the arrow keys move within it.
    for (auto* view : window->findChildren<QAbstractItemView*>())
        view->setTabKeyNavigation(false);
    ensureKeyFilter();
}

bool isInstalled(const QWidget* window)
{
    const Settings* settings = settingsOf(window, false);
    return settings && settings->installed;
}

void setMainButton(QWidget* window, QAbstractButton* button)
{
    if (Settings* settings = settingsOf(window, true))
        settings->mainButton = button;
}

void setUnsavedTyping(QWidget* window, std::function<bool()> hasUnsavedTyping)
{
    if (Settings* settings = settingsOf(window, true))
        settings->hasUnsavedTyping = std::move(hasUnsavedTyping);
}

bool closeByEscape(QWidget* window)
{
    const Settings* settings = settingsOf(window, false);
    if (settings && settings->hasUnsavedTyping && settings->hasUnsavedTyping()) {
        const QString title = window->windowTitle().trimmed();
        const QString text = title.isEmpty()
            ? QStringLiteral("What you typed in this window has not been saved. Close it "
                             "and lose what you typed?")
            : QStringLiteral("What you typed in \"%1\" has not been saved. Close the window "
                             "and lose what you typed?")
                  .arg(title);
        if (!Messages::askYesNo(text, Messages::kApplicationTitle, false))
            return false;
    }
    return window->close();
}

} // namespace tolvane::WindowKeys
