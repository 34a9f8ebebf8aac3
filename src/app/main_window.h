#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QDate;
class QLabel;
class QMenu;
class QToolBar;

namespace tolvane {

class LeagueSession;

// The main window, the hub from which every other window and report is
// started: menus, two toolbars and the five-panel status bar.
class Main : public QMainWindow {
    Q_OBJECT

public:
    // Opens a help document (a full path). Returns false with the system's
    // error text when the viewer cannot be started. Tests replace it.
    using HelpLauncher = std::function<bool(const QString& document, QString* error)>;
    // The opener the program's own launcher starts (tests give one that fails).
    void setHelpOpener(const QString& opener);

    explicit Main(QWidget* parent = nullptr);

    // Replaces what a menu item does (tests use it to see the wiring).
    void setCommand(const QAction* item, std::function<void()> run);

    void setHelpLauncher(HelpLauncher launcher);
    // The installed help document, opened when the league folder has no
    // Help.doc (found beside the program; tests give their own).
    void setInstalledHelpDocument(const QString& path);
    // How long "Help me" waits for the document to appear before it offers
    // the Help window (kHelpWaitMilliseconds unless a test shortens it).
    static constexpr int kHelpWaitMilliseconds = 4000;
    void setHelpWait(int milliseconds);

    // Writes today's calendar texts into status-bar panels 2 to 5.
    void showCalendar(const QDate& today);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One menu item and the function it calls.
    struct Command {
        QAction* item;
        std::function<void()> run;
    };

    // Adds an item named `name` (its objectName) to the menu, calling `run`.
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption,
                        std::function<void()> run);
    void runCommand(const QAction* item) const;

    // The menu items the toolbars' buttons also trigger, as the menus made them.
    struct ToolbarItems {
        QAction* overall = nullptr;
        QAction* teamStatistics = nullptr;
        QAction* standings = nullptr;
        QAction* gameEntry = nullptr;
        QAction* weeklyMatch = nullptr;
        QAction* singleGame = nullptr;
    };

    void buildClientArea(const ToolbarItems& items);
    ToolbarItems buildMenus();
    void buildStatusBar();
    // A toolbar whose buttons trigger the menu items `items`.
    QToolBar* makeToolbar(const QString& name, const QList<QAction*>& items,
                          const QList<int>& images, const QStringList& tips);
    void openHelp();
    // After "Help me" started the opener, one of these says what happened,
    // whichever comes first for request `request`: the opener failed, or
    // nothing appeared in the time given. The other then says nothing.
    void helpFailed(int request, const QString& message);
    void offerHelpWindow(int request);
    void openAbout();
    void exitProgram();
    void refreshDate();
    void tellWhenNoLeague();
    void showReadOnlyNote(const LeagueSession& league);

    LeagueSession& league_; // the open league, which every command works on
    std::vector<Command> commands_;
    HelpLauncher helpLauncher_;
    QString installedHelp_;
    QLabel* panels_[5] = {};
    QLabel* readOnlyNote_ = nullptr; // only in a read-only league
    bool shownOnce_ = false;
    int helpWait_ = kHelpWaitMilliseconds;
    QString helpOpener_;
    int helpRequest_ = 0;  // counts "Help me"
    int helpAnswered_ = 0; // the last request something was said about
};

// Makes the main window and shows it; it deletes itself when closed. The
// program calls this once the splash ends.
void showMainWindow();

} // namespace tolvane
