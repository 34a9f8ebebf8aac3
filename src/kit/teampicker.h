#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QListWidget;

namespace tolvane {

// The 30 team names of the roster, in roster order, as lists of teams show them.
QStringList rosterTeamNames();

// A small window that holds only the list of the 30 team names (`List1`), in
// roster order. A click on a name emits teamPicked with the name's text.
// Each picker window of the program is a subclass that sets its own frame,
// size and placement and decides what a pick does.
class TeamPicker : public QWidget {
    Q_OBJECT

public:
    explicit TeamPicker(QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }

    // Brings the picker to the front with the focus in its list, for a
    // picker that opens beside the window it fills.
    void takeFocus();

    // The same for a picker that opens together with `window`: it takes the
    // focus now, and again when `window` first becomes active, since a window
    // manager gives the focus to the window mapped last, whatever was asked
    // before. `window` becomes the picker's companion (setCompanion).
    void takeFocusFrom(QWidget* window);

    // The window this picker fills. The picker's list is its only control, so
    // the keys that leave a control lead there: Tab to the window's first
    // control, Shift+Tab to its last, F6 to the one that had the focus last
    // (F6 there comes back), and Alt with a button's access letter presses
    // that button. Escape closes the window (and so the picker with it).
    void setCompanion(QWidget* window);
    QWidget* companion() const { return companion_; }

    // Removes the entry with this text, so that it cannot be picked twice.
    void removeTeam(const QString& name);

    // The names in the list, top to bottom.
    QStringList teams() const;

signals:
    void teamPicked(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Puts the list at a position and size in twips within the client area.
    void setListGeometryTwips(double left, double top, double width, double height);

private:
    bool findTyped(const QKeyEvent& key);

    bool leaveForCompanion(const QKeyEvent& key);

    QListWidget* list_;
    QPointer<QWidget> companion_;
    QString typed_; // what was typed of a name so far
    QElapsedTimer typedClock_;
};

} // namespace tolvane
