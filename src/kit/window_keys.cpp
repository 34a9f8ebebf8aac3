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
#include <QTimer>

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
    std::function<bool()> confirmSave;
    QPointer<QWidget> partner;
    QPointer<QWidget> escapeCloses;
};

// The property that marks a box whose Enter moves on (setEnterMovesOn).
const char* const kEnterMovesOn = "tolvaneEnterMovesOn";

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

bool isEnterWith(const QKeyEvent* key, Qt::KeyboardModifiers wanted)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == wanted;
}

bool isEnter(const QKeyEvent* key)
{
    return isEnterWith(key, Qt::NoModifier);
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

// The main button pressed from the keyboard: a window whose save replaces
// more than was typed asks first. The key is used either way.
bool pressMainButton(const Settings& settings)
{
    if (!settings.mainButton || !settings.mainButton->isEnabled()
        || !settings.mainButton->isVisible())
        return false;
    if (settings.confirmSave && !settings.confirmSave())
        return true;
    return press(settings.mainButton);
}

// A control of `window` that Tab can reach.
bool takesTab(const QWidget* widget, const QWidget* window)
{
    return widget->window() == window && widget != window
        && (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() && widget->isVisible()
        && widget->focusProxy() == nullptr;
}

// The control Tab (forward) or Shift+Tab reaches from `from` in its window.
QWidget* nextControl(QWidget* from, bool forward)
{
    QWidget* window = from->window();
    for (QWidget* next = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         next && next != from;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        if (takesTab(next, window))
            return next;
    }
    return nullptr;
}

// Moves the focus from `box` to the next control of its window that Tab
// would reach.
void focusNextControl(QWidget* box)
{
    if (QWidget* next = nextControl(box, true))
        next->setFocus(Qt::TabFocusReason);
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
            closeByEscape(settings->escapeCloses && settings->escapeCloses->isVisible()
                              ? settings->escapeCloses.data()
                              : window);
            return true;
        }
        if (key->key() == Qt::Key_F6 && key->modifiers() == Qt::NoModifier && settings->partner
            && settings->partner->isVisible()) {
            focusWindowSoon(settings->partner, Landing::Kept);
            return true;
        }
        if (isEnterWith(key, Qt::ControlModifier))
            return pressMainButton(*settings);
        if (!isEnter(key))
            return false;
        if (widget->property(kEnterMovesOn).toBool()) {
            // Used even in the last box: Enter there must not save either.
            focusNextControl(widget);
            return true;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !isPlainBox(button))
            return press(button);
        if (isPlainBox(widget))
            return pressMainButton(*settings);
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

void setEnterMovesOn(QWidget* box)
{
    if (box)
        box->setProperty(kEnterMovesOn, true);
}

void setKeyboardSaveCheck(QWidget* window, std::function<bool()> confirmSave)
{
    if (Settings* settings = settingsOf(window, true))
        settings->confirmSave = std::move(confirmSave);
}

void setEscapeCloses(QWidget* window, QWidget* owner)
{
    if (Settings* settings = settingsOf(window, true))
        settings->escapeCloses = owner;
}

void setPartner(QWidget* window, QWidget* partner)
{
    if (Settings* settings = settingsOf(window, true))
        settings->partner = partner;
}

void focusWindow(QWidget* window, Landing landing)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
    QWidget* target = nullptr;
    if (landing == Landing::Kept && window->focusWidget()
        && takesTab(window->focusWidget(), window))
        target = window->focusWidget();
    // From the window itself, the first control forward is the first of the
    // chain and the first backward the last.
    if (!target)
        target = nextControl(window, landing != Landing::Last);
    if (target)
        target->setFocus(landing == Landing::Last ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void focusWindowSoon(QWidget* window, Landing landing)
{
    if (!window)
        return;
    QTimer::singleShot(0, window, [target = QPointer<QWidget>(window), landing] {
        if (target && target->isVisible())
            focusWindow(target, landing);
    });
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
