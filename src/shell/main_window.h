#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <optional>

class QLabel;
class QToolBar;
class QDate;

namespace tolvane {

// The main window, the hub from which every other window and report is
// started: menus, two toolbars and the five-panel status bar.
class Main : public QMainWindow {
    Q_OBJECT

public:
    // Opens a help document (a full path). Returns false with the system's
    // error text when the viewer cannot be started. Tests replace it.
    using HelpLauncher = std::function<bool(const QString& document, QString* error)>;

    explicit Main(QWidget* parent = nullptr);

    // Runs a menu command by its item name ("oall", "es", "ag", ...).
    void runCommand(const QString& itemName);

    // Replaces what a command does (tests use it to see the wiring).
    void setCommand(const QString& itemName, const std::function<void()>& action);

    void setHelpLauncher(HelpLauncher launcher);
    // The installed help document, opened when the league folder has no
    // Help.doc (found beside the program; tests give their own).
    void setInstalledHelpDocument(const QString& path);

    // Writes today's calendar texts into status-bar panels 2 to 5.
    void showCalendar(const QDate& today);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildClientArea();
    void buildMenus();
    void buildStatusBar();
    QToolBar* makeToolbar(const QString& name, const QStringList& commands,
                          const QList<int>& images, const QStringList& tips);
    void openHelp();
    void openAbout();
    void exitProgram();
    void refreshDate();
    void tellWhenNoLeague();

    QHash<QString, std::function<void()>> commands_;
    HelpLauncher helpLauncher_;
    QString installedHelp_;
    QLabel* panels_[5] = {};
    bool shownOnce_ = false;
};

// The season week the main window's status bar shows ("WEEK 5" gives 5);
// none when it shows none ("WEEK ") or there is no main window.
std::optional<int> weekShownInStatusBar();

} // namespace tolvane
