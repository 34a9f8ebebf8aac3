#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace tolvane {

// The help text built into the program (made from the help document when
// the program is built), as an HTML document.
const char* builtInHelpHtml();

// Help, "Contents" (F1): the help document's text inside the program, with
// its headings as a table of contents and a search box. It needs no other
// application, so help shows on any desktop.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "help"; // also its objectName

    explicit HelpWindow(QWidget* parent = nullptr);

    // Opens the window, or brings the open one to the front.
    static HelpWindow* showHelp();

    // The headings of the table of contents, in order.
    QStringList contents() const;
    // Shows the section of heading `index` of contents().
    void showSection(int index);
    // Finds the next place after the current one that holds `text` (any
    // letter case), from the top again after the last; marks every place.
    // Returns how many places hold it.
    int find(const QString& text);

    QTextBrowser* browser() const { return browser_; }

private:
    void findTyped();

    QListWidget* contents_;
    QLineEdit* search_;
    QLabel* found_;
    QTextBrowser* browser_;
    QList<int> headingPositions_;
};

} // namespace tolvane
