#include "kit/teampicker.h"

#include "kit/placement.h"
#include "kit/window_keys.h"
#include "league/roster.h"
#include "session/to_qstring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

namespace tolvane {

QStringList rosterTeamNames()
{
    QStringList names;
    for (std::string_view name : teamNames())
        names << toQString(name);
    return names;
}

TeamPicker::TeamPicker(QWidget* parent)
    : QWidget(parent)
    , list_(new QListWidget(this))
{
    setWindowTitle(QString());
    list_->setObjectName(QStringLiteral("List1"));
    list_->setAccessibleName(tr("Teams"));
    list_->addItems(rosterTeamNames());
    list_->installEventFilter(this);
    // A picker opens with the focus in its list: typing a name finds it, and
    // Enter picks it.
    list_->setFocus();
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit teamPicked(item->text()); });
}

void TeamPicker::takeFocus()
{
    raise();
    activateWindow();
    list_->setFocus(Qt::ActiveWindowFocusReason);
}

namespace {

const char* const kFocusHandOver = "focusHandOver";

// Hands the focus on to a picker the first time its window is activated.
class FocusHandOver final : public QObject {
public:
    FocusHandOver(QWidget* window, TeamPicker* picker)
        : QObject(window)
        , picker_(picker)
    {
        setObjectName(QString::fromLatin1(kFocusHandOver));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            if (picker_ && picker_->isVisible())
                QTimer::singleShot(0, picker_.data(), [picker = picker_] {
                    if (picker)
                        picker->takeFocus();
                });
            deleteLater();
        }
        return false;
    }

private:
    QPointer<TeamPicker> picker_;
};

} // namespace

void TeamPicker::takeFocusFrom(QWidget* window)
{
    setCompanion(window);
    takeFocus();
    if (window && !window->isActiveWindow())
        new FocusHandOver(window, this);
}

void TeamPicker::setCompanion(QWidget* window)
{
    // F6 here is the list's own (see leaveForCompanion); F6 there comes back.
    companion_ = window;
    WindowKeys::setEscapeCloses(this, window);
    if (window)
        WindowKeys::setPartner(window, this);
}

bool TeamPicker::leaveForCompanion(const QKeyEvent& key)
{
    if (!companion_ || !companion_->isVisible())
        return false;
    // The user goes to the window: a hand-over still waiting for the window's
    // first activation must not bring the focus back here.
    // Activating another window while this one's key is being delivered
    // does not take: it is done right after (see WindowKeys::focusWindowSoon).
    const auto goTo = [this](WindowKeys::Landing landing) {
        delete companion_->findChild<QObject*>(QString::fromLatin1(kFocusHandOver),
                                               Qt::FindDirectChildrenOnly);
        WindowKeys::focusWindowSoon(companion_, landing);
    };
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Tab
        && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
        goTo(WindowKeys::Landing::First);
        return true;
    }
    if (key.key() == Qt::Key_Backtab
        || (key.key() == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))) {
        goTo(WindowKeys::Landing::Last);
        return true;
    }
    if (key.key() == Qt::Key_F6 && modifiers == Qt::NoModifier) {
        goTo(WindowKeys::Landing::Kept);
        return true;
    }
    // A button's access letter (Alt+D for Done) presses it from here too.
    if (modifiers == Qt::AltModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
        const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
        for (auto* button : companion_->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->isEnabled()
                && QKeySequence::mnemonic(button->text()) == wanted) {
                goTo(WindowKeys::Landing::Kept);
                button->click();
                return true;
            }
        }
    }
    return false;
}

void TeamPicker::removeTeam(const QString& name)
{
    const auto found = list_->findItems(name, Qt::MatchExactly);
    for (QListWidgetItem* item : found)
        delete list_->takeItem(list_->row(item));
}

QStringList TeamPicker::teams() const
{
    QStringList names;
    for (int row = 0; row < list_->count(); ++row)
        names << list_->item(row)->text();
    return names;
}

bool TeamPicker::eventFilter(QObject* watched, QEvent* event)
{
    // The keyboard picks too: Return or Space on the current entry.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        if (leaveForCompanion(*static_cast<QKeyEvent*>(event)))
            return true;
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            && list_->currentItem()) {
            // The next name typed is looked up on its own, however soon it
            // follows.
            typed_.clear();
            emit teamPicked(list_->currentItem()->text());
            return true;
        }
        if (findTyped(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TeamPicker::findTyped(const QKeyEvent& key)
{
    // Typing a name goes to the first team whose name starts with what was
    // typed, in any letter case; a pause starts a new name.
    const QString text = key.text();
    if (text.isEmpty() || !text.at(0).isLetterOrNumber()
        || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (!typedClock_.isValid() || typedClock_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    typed_ += text;
    typedClock_.start();
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->text().startsWith(typed_, Qt::CaseInsensitive)) {
            list_->setCurrentRow(row);
            break;
        }
    }
    return true;
}

void TeamPicker::setListGeometryTwips(double left, double top, double width, double height)
{
    tolvane::setGeometryTwips(list_, left, top, width, height);
}

} // namespace tolvane
